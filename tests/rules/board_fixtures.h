#pragma once

#include <initializer_list>
#include <ostream>

#include "rules/board_types.h"

namespace vantrel {

// Lets test failures show positions as (x, y).
inline std::ostream& operator<<(std::ostream& out, const BoardCoord& c) {
  return out << "(" << c.x << ", " << c.y << ")";
}

}  // namespace vantrel

namespace vantrel::testing_boards {

struct Cell {
  int x;
  int y;
  int digit;
};

// A plain board of 9s (which never take part in a sequence) with the listed cells set.
inline PlainBoard NinesWith(std::initializer_list<Cell> cells) {
  PlainBoard board{};
  for (auto& column : board) column.fill(9);
  for (const Cell& c : cells) board[c.x][c.y] = c.digit;
  return board;
}

inline PlainProphecy NineQueue() {
  PlainProphecy queue{};
  for (auto& column : queue) column.fill(9);
  return queue;
}

inline BoardGrid Encoded(const PlainBoard& plain) {
  BoardGrid grid{};
  for (int x = 0; x < BOARD_SIZE; ++x) {
    for (int y = 0; y < BOARD_SIZE; ++y) grid[x][y] = EncodedDigit::Of(plain[x][y]);
  }
  return grid;
}

inline PlainBoard Plain(const BoardGrid& grid) {
  PlainBoard plain{};
  for (int x = 0; x < BOARD_SIZE; ++x) {
    for (int y = 0; y < BOARD_SIZE; ++y) plain[x][y] = grid[x][y].Digit();
  }
  return plain;
}

}  // namespace vantrel::testing_boards
