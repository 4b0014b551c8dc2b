#pragma once

#include <vector>

#include "rules/board_types.h"
#include "rules/digit_masks.h"
#include "rules/move_search.h"

namespace vantrel {

// Every shift that completes a sequence on `board`, each with the tiles its first step
// removes, rows before columns, then by line and distance. Searches the digit sets of the
// board, so no shifted copy is built or walked; the same shifts and counts as playing each
// move on a copy of the board.
std::vector<LineShift> FindCompletingShifts(const BoardGrid& board);
// The same on a board's digit sets.
std::vector<LineShift> FindCompletingShifts(const DigitMasks& masks);

}  // namespace vantrel
