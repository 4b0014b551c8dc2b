/*
 * Lists the shifts that complete a sequence by trying each row and column at each distance on
 * digit masks built once from the board.
 */
#include "shift_search.h"

#include "rules/digit_masks.h"

namespace vantrel {

std::vector<Shift> FindCompletingShifts(const BoardGrid& board) {
  const DigitMasks masks = DigitMasks::FromGrid(board);
  std::vector<Shift> found;
  // The upper bound, 2 * 7 * 6 = 84, so push_back never has to reallocate.
  found.reserve(2 * BOARD_SIZE * (BOARD_SIZE - 1));
  for (const bool isColumn : {false, true}) {
    for (int line = 0; line < BOARD_SIZE; ++line) {
      for (int distance = 1; distance < BOARD_SIZE; ++distance) {
        const DigitMasks shifted =
            isColumn ? masks.ShiftedColumn(line, distance) : masks.ShiftedRow(line, distance);
        if (shifted.HasSequence()) found.push_back({line, distance, isColumn});
      }
    }
  }
  return found;
}

}  // namespace vantrel
