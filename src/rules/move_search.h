#pragma once

#include <vector>

#include "rules/board_types.h"

namespace vantrel {

class BoardLogic;

// One move as BoardLogic::Move takes it: column (isColumn) or row `number` shifted by
// `distance` cells, 1..6 (positive is up or right).
struct LineShift {
  int number = 0;
  int distance = 0;
  bool isColumn = false;
  // How many tiles the move's first step removes.
  int removed = 0;
  friend bool operator==(const LineShift&, const LineShift&) = default;
};

// Every one of the 84 shifts (7 columns and 7 rows, each by 1..6 cells) that completes a
// sequence, as playing it on a copy of the board would: the most tiles removed first, equal ones
// columns before rows, then by line and distance. Empty when no shift completes anything. Unlike
// the dead-board test this finds every move there is.
std::vector<LineShift> FindCompletingMoves(const BoardLogic& board);

}  // namespace vantrel
