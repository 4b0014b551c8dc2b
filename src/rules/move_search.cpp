/*
 * Tries every line and distance by playing it on a fresh copy of the board, keeps the shifts whose
 * Move reports removed tiles, and sorts them by that count.
 */
#include "rules/move_search.h"

#include <algorithm>

#include "rules/board_logic.h"

namespace vantrel {

std::vector<LineShift> FindCompletingMoves(const BoardLogic& board) {
  std::vector<LineShift> shifts;
  for (const bool isColumn : {true, false}) {
    for (int number = 0; number < BOARD_SIZE; ++number) {
      for (int distance = 1; distance < BOARD_SIZE; ++distance) {
        // A copy plays the move; the board asked about stays as it is.
        BoardLogic trial = board;
        const TileList removed = trial.Move(number, distance, isColumn);
        if (!removed.empty()) {
          shifts.push_back({number, distance, isColumn, static_cast<int>(removed.size())});
        }
      }
    }
  }
  // The loops already push columns first, then by line and distance; a plain sort could shuffle
  // shifts with equal counts.
  std::stable_sort(shifts.begin(), shifts.end(),
                   [](const LineShift& a, const LineShift& b) { return a.removed > b.removed; });
  return shifts;
}

}  // namespace vantrel
