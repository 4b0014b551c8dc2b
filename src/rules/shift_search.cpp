#include "rules/shift_search.h"

#include <bit>

namespace vantrel {

std::vector<LineShift> FindCompletingShifts(const BoardGrid& board) {
  return FindCompletingShifts(DigitMasks::FromGrid(board));
}

std::vector<LineShift> FindCompletingShifts(const DigitMasks& masks) {
  std::vector<LineShift> found;
  found.reserve(2 * BOARD_SIZE * (BOARD_SIZE - 1));
  for (const bool isColumn : {false, true}) {
    for (int line = 0; line < BOARD_SIZE; ++line) {
      for (int distance = 1; distance < BOARD_SIZE; ++distance) {
        const DigitMasks shifted =
            isColumn ? masks.ShiftedColumn(line, distance) : masks.ShiftedRow(line, distance);
        // Most shifts complete nothing, which the quicker test tells. The tiles a move
        // removes are exactly the cells on some sequence.
        if (!shifted.HasSequence()) continue;
        found.push_back({line, distance, isColumn, std::popcount(shifted.SequenceCells())});
      }
    }
  }
  return found;
}

}  // namespace vantrel
