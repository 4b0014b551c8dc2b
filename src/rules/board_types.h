#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "rules/encoded_digit.h"

namespace vantrel {

inline constexpr int BOARD_SIZE = 7;
inline constexpr int PROPHECY_HEIGHT = 5;

// A board position: x is the column 0..6 from the left, y the row 0..6 from the bottom.
struct BoardCoord {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend bool operator==(const BoardCoord&, const BoardCoord&) = default;
};

using TileList = std::vector<BoardCoord>;

// Grids are indexed [x][y]: an array of columns, each column bottom to top.
using BoardColumn = std::array<EncodedDigit, BOARD_SIZE>;
using BoardGrid = std::array<BoardColumn, BOARD_SIZE>;
using ProphecyColumn = std::array<EncodedDigit, PROPHECY_HEIGHT>;
using ProphecyGrid = std::array<ProphecyColumn, BOARD_SIZE>;

// Plain integer grids, the form in which fixed boards are written down.
using PlainBoard = std::array<std::array<int, BOARD_SIZE>, BOARD_SIZE>;
using PlainProphecy = std::array<std::array<int, PROPHECY_HEIGHT>, BOARD_SIZE>;

inline bool IsOnBoard(int x, int y) { return x >= 0 && x < BOARD_SIZE && y >= 0 && y < BOARD_SIZE; }

}  // namespace vantrel
