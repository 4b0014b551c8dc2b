#pragma once

#include <bit>
#include <cstdint>
#include <vector>

#include "rules/board_types.h"
#include "rules/digit_masks.h"
#include "rules/move_search.h"

namespace vantrel {

// Calls visit(shift, shifted, cells) for every shift of `masks` that completes a sequence,
// rows before columns, then by line and distance: the board's digit sets after the shift
// and the cells on its sequences, which are exactly the tiles the move removes first.
template <typename Visit>
void VisitCompletingShifts(const DigitMasks& masks, Visit&& visit) {
  for (const bool isColumn : {false, true}) {
    for (int line = 0; line < BOARD_SIZE; ++line) {
      for (int distance = 1; distance < BOARD_SIZE; ++distance) {
        const DigitMasks shifted =
            isColumn ? masks.ShiftedColumn(line, distance) : masks.ShiftedRow(line, distance);
        // Most shifts complete nothing, which SequenceCells tells after its first pass.
        const std::uint64_t cells = shifted.SequenceCells();
        if (cells != 0)
          visit(LineShift{line, distance, isColumn, std::popcount(cells)}, shifted, cells);
      }
    }
  }
}

// Every shift that completes a sequence on `board`, each with the tiles its first step
// removes, in the order above. Searches the digit sets of the board, so no shifted copy is
// built or walked; the same shifts and counts as playing each move on a copy of the board.
std::vector<LineShift> FindCompletingShifts(const BoardGrid& board);

}  // namespace vantrel
