#include "rules/shift_search.h"

#include <bit>

#include "rules/digit_masks.h"

namespace vantrel {

std::vector<LineShift> FindCompletingShifts(const BoardGrid& board) {
  const DigitMasks masks = DigitMasks::FromGrid(board);
  std::vector<LineShift> found;
  found.reserve(2 * BOARD_SIZE * (BOARD_SIZE - 1));
  for (const bool isColumn : {false, true}) {
    for (int line = 0; line < BOARD_SIZE; ++line) {
      for (int distance = 1; distance < BOARD_SIZE; ++distance) {
        const DigitMasks shifted =
            isColumn ? masks.ShiftedColumn(line, distance) : masks.ShiftedRow(line, distance);
        // The tiles a move removes are exactly the cells on some sequence.
        const std::uint64_t cells = shifted.SequenceCells();
        if (cells != 0) found.push_back({line, distance, isColumn, std::popcount(cells)});
      }
    }
  }
  return found;
}

}  // namespace vantrel
