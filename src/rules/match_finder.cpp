#include "rules/match_finder.h"

#include <vector>

#include "base/process_state.h"
#include "rules/digit_masks.h"

namespace vantrel {
namespace {

// The recorded paths of the running search, stored end to end: the result only needs their
// tiles in recording order, not where one path ends and the next begins.
struct PathList {
  std::vector<BoardCoord> tiles;
  void clear() { tiles.clear(); }
};

// The path being walked; a path rises strictly, so it has at most nine tiles.
struct Path {
  std::array<BoardCoord, 9> tiles{};
  std::size_t size = 0;
};

PathList matchList;
Path currentMatch;
BoardGrid board{};
// The walk only enters cells that lie on some sequence: a start or a step outside them can
// never be part of a recorded path, so skipping them leaves the recordings unchanged.
std::uint64_t walkCells = 0;
// For each direction (right, above, left, below), the walk cells whose neighbour there is a
// walk cell holding the next digit: the steps that Look takes.
std::array<std::uint64_t, 4> risingSteps{};

int DigitAt(int x, int y) { return board[x][y].Digit(); }

}  // namespace

void MatchFinder::ResetWorkingState() {
  matchList.clear();
  currentMatch = {};
  board = {};
  walkCells = 0;
  risingSteps = {};
}

namespace {

const ProcessStateReset kResetWorkingState{
    {"matchList", "currentMatch", "board", "walkCells", "risingSteps"},
    &MatchFinder::ResetWorkingState};

}  // namespace

TileList MatchFinder::FindMatchingTiles(const BoardGrid& b) {
  matchList.clear();
  board = b;
  // Most boards a search looks at hold no sequence at all; the digit sets tell at once.
  const DigitMasks masks = DigitMasks::FromGrid(board);
  walkCells = masks.SequenceCells();
  if (walkCells == 0) return {};
  risingSteps = masks.RisingSteps(walkCells);

  for (int x = 0; x < BOARD_SIZE; ++x) {
    for (int y = 0; y < BOARD_SIZE; ++y) {
      if ((walkCells & DigitMasks::Bit(x, y)) == 0) continue;
      currentMatch.size = 0;
      Look(x, y);
    }
  }

  TileList result;
  std::array<std::array<bool, BOARD_SIZE>, BOARD_SIZE> taken{};
  for (const BoardCoord& tile : matchList.tiles) {
    if (taken[tile.x][tile.y]) continue;
    taken[tile.x][tile.y] = true;
    result.push_back(tile);
  }
  return result;
}

void MatchFinder::Look(int x, int y) {
  if (!IsOnBoard(x, y)) return;
  currentMatch.tiles[currentMatch.size++] = {x, y};

  // The neighbours in the order right, above, left, below whose digit is one more.
  const std::uint64_t here = DigitMasks::Bit(x, y);
  const std::array<BoardCoord, 4> next{{{x + 1, y}, {x, y + 1}, {x - 1, y}, {x, y - 1}}};
  bool extended = false;
  for (std::size_t direction = 0; direction < next.size(); ++direction) {
    if ((risingSteps[direction] & here) == 0) continue;
    Look(next[direction].x, next[direction].y);
    extended = true;
  }

  if (!extended && currentMatch.size >= 3) {
    matchList.tiles.insert(
        matchList.tiles.end(), currentMatch.tiles.begin(),
        currentMatch.tiles.begin() + static_cast<std::ptrdiff_t>(currentMatch.size));
  }
  --currentMatch.size;
}

bool MatchFinder::CheckForInitialMatches(const BoardGrid& b, int x, int y) {
  board = b;
  if (!IsOnBoard(x, y)) return false;
  const int v = DigitAt(x, y);
  const NeighbourList higher = SearchAround(x, y, v + 1);
  const NeighbourList lower = SearchAround(x, y, v - 1);
  if (!higher.empty() && !lower.empty()) return true;
  for (const BoardCoord& n : higher) {
    if (!SearchAround(n.x, n.y, DigitAt(n.x, n.y) + 1).empty()) return true;
  }
  for (const BoardCoord& n : lower) {
    if (!SearchAround(n.x, n.y, DigitAt(n.x, n.y) - 1).empty()) return true;
  }
  return false;
}

NeighbourList MatchFinder::SearchAround(int x, int y, int goal) {
  NeighbourList found;
  if (goal < 1 || goal > 9) return found;
  const std::array<BoardCoord, 4> around{{{x - 1, y}, {x, y - 1}, {x + 1, y}, {x, y + 1}}};
  for (const BoardCoord& n : around) {
    if (IsOnBoard(n.x, n.y) && DigitAt(n.x, n.y) == goal) found.push_back(n);
  }
  return found;
}

NeighbourList MatchFinder::SearchOneTileAway(int x, int y, int goal) {
  NeighbourList found;
  if (goal < 1 || goal > 9) return found;
  const std::array<BoardCoord, 4> away{{{x - 2, y}, {x, y - 2}, {x + 2, y}, {x, y + 2}}};
  for (const BoardCoord& n : away) {
    if (IsOnBoard(n.x, n.y) && DigitAt(n.x, n.y) == goal) found.push_back(n);
  }
  return found;
}

bool MatchFinder::IsGameOver(const BoardGrid& b) {
  board = b;
  for (int i = 0; i < BOARD_SIZE; ++i) {
    for (int j = 0; j < BOARD_SIZE; ++j) {
      if (CheckTileForMatches(i, j)) return false;
    }
  }
  return true;
}

bool MatchFinder::RowContains(int row, EncodedDigit search) {
  if (row < 0 || row >= BOARD_SIZE) return false;
  for (int x = 0; x < BOARD_SIZE; ++x) {
    if (board[x][row] == search) return true;
  }
  return false;
}

bool MatchFinder::ColumnContains(int column, EncodedDigit search) {
  if (column < 0 || column >= BOARD_SIZE) return false;
  for (int y = 0; y < BOARD_SIZE; ++y) {
    if (board[column][y] == search) return true;
  }
  return false;
}

bool MatchFinder::LineHolds(bool isColumn, int index, int digit) {
  // The possible-move test compares encoded values; digits outside 1..9 are never held.
  if (digit < 1 || digit > 9) return false;
  const EncodedDigit search = EncodedDigit::Of(digit);
  return isColumn ? ColumnContains(index, search) : RowContains(index, search);
}

bool MatchFinder::CheckTileForMatches(int i, int j) {
  constexpr bool kColumn = true;
  constexpr bool kRow = false;
  if (!IsOnBoard(i, j)) return false;
  const int v = DigitAt(i, j);
  if (v < 1 || v > 9) return false;

  for (const BoardCoord& n : SearchAround(i, j, v + 1)) {
    if (n.x == i) {
      if (LineHolds(kColumn, i - 1, v - 1) || LineHolds(kColumn, i - 1, v + 2)) return true;
      if (LineHolds(kColumn, i + 1, v - 1) || LineHolds(kColumn, i + 1, v + 2)) return true;
      if (n.y == j - 1 && (LineHolds(kRow, j - 2, v + 2) || LineHolds(kRow, j + 1, v - 1)))
        return true;
      if (n.y == j + 1 && (LineHolds(kRow, j - 1, v - 1) || LineHolds(kRow, j + 2, v + 2)))
        return true;
    } else {
      if (n.x == i + 1 && (LineHolds(kColumn, i - 1, v - 1) || LineHolds(kColumn, i + 2, v + 2)))
        return true;
      if (n.x == i - 1 && (LineHolds(kColumn, i - 2, v + 2) || LineHolds(kColumn, i + 1, v - 1)))
        return true;
      if (LineHolds(kRow, j - 1, v - 1) || LineHolds(kRow, j - 1, v + 2)) return true;
      if (LineHolds(kRow, j + 1, v - 1) || LineHolds(kRow, j + 1, v + 2)) return true;
    }
  }

  for (const BoardCoord& t : SearchOneTileAway(i, j, v + 2)) {
    const int middle = (v + DigitAt(t.x, t.y)) / 2;
    if (t.x == i && LineHolds(kRow, (j + t.y) / 2, middle)) return true;
    if (t.y == j && LineHolds(kColumn, (i + t.x) / 2, middle)) return true;
  }
  return false;
}

}  // namespace vantrel
