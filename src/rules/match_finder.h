#pragma once

#include <array>
#include <cstddef>

#include "rules/board_types.h"

namespace vantrel {

// Up to four board positions, the answer of a neighbourhood search (no heap allocation).
class NeighbourList {
 public:
  void push_back(BoardCoord c) { items_[count_++] = c; }
  const BoardCoord* begin() const { return items_.data(); }
  const BoardCoord* end() const { return items_.data() + count_; }
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  const BoardCoord& operator[](std::size_t i) const { return items_[i]; }

 private:
  std::array<BoardCoord, 4> items_{};
  std::size_t count_ = 0;
};

// The board judgements: tiles on sequences, sequences a freshly drawn tile would complete,
// and the dead-board test. The working state (the board under examination, the recorded
// paths and the path being walked) is process-wide, main thread only: every operation that
// takes a grid makes it the board under examination, the others only read that board.
class MatchFinder {
 public:
  // Every tile of b that lies on a sequence, each once, ordered by first recording of the
  // depth-first walks started from x = 0..6 (outer), y = 0..6 (inner).
  static TileList FindMatchingTiles(const BoardGrid& b);
  // One step of the walk behind FindMatchingTiles, on the board of the running search.
  // Positions off the board are never on a sequence, here and in the tests below.
  static void Look(int x, int y);
  // True when tile (x, y) of b forms a three-tile sequence with its neighbours.
  static bool CheckForInitialMatches(const BoardGrid& b, int x, int y);
  // Neighbours holding goal, in the order left, below, right, above.
  static NeighbourList SearchAround(int x, int y, int goal);
  // Tiles two cells away in a line holding goal, in the order left, below, right, above.
  static NeighbourList SearchOneTileAway(int x, int y, int goal);
  // True when no tile of b offers a possible move of the pattern kinds (the board is dead).
  static bool IsGameOver(const BoardGrid& b);
  // True when tile (i, j) is the lower end of a pair or gap that one shift can complete.
  static bool CheckTileForMatches(int i, int j);
  // True when some tile of row `row` holds the encoded value `search`.
  static bool RowContains(int row, EncodedDigit search);
  // True when some tile of column `column` holds the encoded value `search`.
  static bool ColumnContains(int column, EncodedDigit search);
  // Forgets the board under examination and the recorded paths, as at process start.
  static void ResetWorkingState();

 private:
  static bool LineHolds(bool isColumn, int index, int digit);
};

}  // namespace vantrel
