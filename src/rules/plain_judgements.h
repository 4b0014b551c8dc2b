#pragma once

#include <array>
#include <cstdint>

#include "rules/board_types.h"

namespace vantrel {

// A board as plain digits, [x][y] like BoardGrid; 0 is a cell that holds no digit yet.
using PlainCells = std::array<std::array<std::uint8_t, BOARD_SIZE>, BOARD_SIZE>;

// MatchFinder's board judgements on plain digits, with no process-wide working state, so
// any thread may ask; each gives the answer MatchFinder gives on the same board.

// MatchFinder::CheckForInitialMatches: tile (x, y) forms a three-tile sequence with its
// neighbours.
bool CompletesInitialSequence(const PlainCells& cells, int x, int y);
// MatchFinder::IsGameOver: no tile offers a possible move of the pattern kinds.
bool IsDeadByPattern(const PlainCells& cells);

}  // namespace vantrel
