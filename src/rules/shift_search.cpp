/*
 * Gathers what VisitCompletingShifts reports into a list, keeping its order.
 */
#include "rules/shift_search.h"

namespace vantrel {

std::vector<LineShift> FindCompletingShifts(const BoardGrid& board) {
  std::vector<LineShift> found;
  // Upper bound: 2 directions x 7 lines x 6 distances = 84.
  found.reserve(2 * BOARD_SIZE * (BOARD_SIZE - 1));
  VisitCompletingShifts(DigitMasks::FromGrid(board),
                        [&found](const LineShift& shift, const DigitMasks&, std::uint64_t) {
                          found.push_back(shift);
                        });
  return found;
}

}  // namespace vantrel
