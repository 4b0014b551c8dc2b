#include "rules/move_search.h"

#include <algorithm>

#include "rules/board_logic.h"
#include "rules/shift_search.h"

namespace vantrel {

std::vector<LineShift> FindCompletingMoves(const BoardLogic& board) {
  std::vector<LineShift> shifts = FindCompletingShifts(board.activeTiles);
  // The search gives rows first; equal counts put columns before rows, each in search order.
  std::stable_sort(shifts.begin(), shifts.end(), [](const LineShift& a, const LineShift& b) {
    if (a.removed != b.removed) return a.removed > b.removed;
    return a.isColumn && !b.isColumn;
  });
  return shifts;
}

}  // namespace vantrel
