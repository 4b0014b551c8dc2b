#pragma once

#include <cstdint>

namespace vantrel {

// How the game on the board went so far: the moves that stood (each starts a cascade; the
// Bomb's does not count), the highest cascade step and the tiles its cascades removed, the
// Bomb's included, and the moves refused (a line let go where it completed nothing). The end
// card and the program's summary both read it.
struct GameTally {
  int moves = 0;
  std::int32_t maxCombo = 0;
  int tilesCleared = 0;
  int refusedMoves = 0;
};

}  // namespace vantrel
