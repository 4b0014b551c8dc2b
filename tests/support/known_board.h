#pragma once

#include <vector>

#include "board/board_controller.h"
#include "rules/board_types.h"

namespace vantrel::testing {

// A known board for whole-game runs. The ground is a checkerboard of 1 and 5, which never
// forms a sequence nor a pair, and the queue holds only 1s. On it:
//  - row 0 holds 7 8 at (0,0) (1,0), and column 2 holds 9 at (2,1): moving column 2 down
//    by one cell completes 7 8 9 along row 0;
//  - the 7 that the same move brings to (2,1) falls onto (2,0) beside 8 (3,0) and 9 (3,1):
//    a second step, combo 2;
//  - 7 8 at (4,6) (5,6) with a 9 at (6,3) stay after the cascade: the board is not dead.
// The dead variant leaves out the last three, so the board is dead after the cascade.
struct KnownBoard {
  PlainBoard tiles{};
  PlainProphecy queue{};
};

inline KnownBoard MakeKnownBoard(bool liveAfterCascade) {
  KnownBoard board;
  for (int x = 0; x < BOARD_SIZE; ++x) {
    for (int y = 0; y < BOARD_SIZE; ++y) board.tiles[x][y] = (x + y) % 2 == 0 ? 1 : 5;
    for (int k = 0; k < PROPHECY_HEIGHT; ++k) board.queue[x][k] = 1;
  }
  board.tiles[0][0] = 7;
  board.tiles[1][0] = 8;
  board.tiles[2][1] = 9;
  board.tiles[2][2] = 7;
  board.tiles[3][0] = 8;
  board.tiles[3][1] = 9;
  if (liveAfterCascade) {
    board.tiles[4][6] = 7;
    board.tiles[5][6] = 8;
    board.tiles[6][3] = 9;
  }
  return board;
}

// A board of 9s (no sequence, no move) with some tiles set, over a queue of 1s.
struct PlacedDigit {
  int x;
  int y;
  int digit;
};
inline KnownBoard NinesWith(const std::vector<PlacedDigit>& placed) {
  KnownBoard board;
  for (auto& column : board.tiles) column.fill(9);
  for (auto& column : board.queue) column.fill(1);
  for (const PlacedDigit& p : placed) board.tiles[p.x][p.y] = p.digit;
  return board;
}

// Replaces the digits of the running game's board and shows them; false (showing nothing
// new) when the model refuses them.
inline bool ShowKnownBoard(BoardController& board, const KnownBoard& known) {
  return board.LoadTiles(known.tiles, known.queue);
}

}  // namespace vantrel::testing
