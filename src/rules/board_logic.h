#pragma once

#include <cstdint>

#include "rules/board_types.h"
#include "rules/random_source.h"

namespace vantrel {

// The playing field of one game: seven columns of seven encoded digits, a queue of five
// upcoming digits above each column, and the random source that feeds them. A board copies
// by value, random source included, so a copy plays on exactly as the original would.
class BoardLogic {
 public:
  static constexpr int BOARD_SIZE = vantrel::BOARD_SIZE;
  static constexpr int PROPHECY_HEIGHT = vantrel::PROPHECY_HEIGHT;

  // A new game's board with a clock-seeded random source: the tutorial's first board in
  // the Tutorial mode, else a random board without sequences that is not dead.
  BoardLogic();
  // The same with a given seed: equal seeds make equal games.
  explicit BoardLogic(std::uint64_t seed);

  // Shifts column or row `number` by `distance` cells and keeps the result only if it
  // completes a sequence (or Wrong Move is armed). Returns the tiles on sequences.
  TileList Move(int number, int distance, bool isColumn);
  // Positive distances move a column up and a row to the right; lines outside 0..6 do nothing.
  TileList MoveColumn(int x, int distance);
  TileList MoveRow(int y, int distance);
  TileList TryMove(const BoardGrid& temporaryTiles);

  // Empties the given cells (positions off the board are ignored), lets the columns fall
  // and refill from the queue, and returns the tiles on sequences of the new board.
  TileList DestroyTiles(const TileList& tiles);
  void SlideDownTo(int x, int y);

  void GenerateActiveTiles();
  void GenerateProphecyTiles();
  // Replace the board or the queue by a plain grid. Digits must be 1..9: a grid holding
  // anything else is refused (false) and nothing changes.
  bool LoadActiveTiles(const PlainBoard& tiles);
  bool LoadProphecyTiles(const PlainProphecy& tiles);

  BoardGrid activeTiles{};
  ProphecyGrid prophecyTiles{};

 private:
  explicit BoardLogic(RandomSource random);

  RandomSource randObj;
};

}  // namespace vantrel
