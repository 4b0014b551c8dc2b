#pragma once

#include <vector>

#include "rules/board_types.h"

namespace vantrel {

// One of the 84 shifts of a board: a row or column and a distance 1..6.
struct Shift {
  int number = 0;
  int distance = 0;
  bool isColumn = false;
  friend bool operator==(const Shift&, const Shift&) = default;
};

// Every shift that completes a sequence on `board`, rows before columns, then by line and
// distance. Searches the digit sets of the board, so no shifted copy is matched in full.
std::vector<Shift> FindCompletingShifts(const BoardGrid& board);

}  // namespace vantrel
