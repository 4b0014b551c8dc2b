#pragma once

#include <cstdint>
#include <vector>

#include "rules/digit_masks.h"
#include "rules/move_search.h"
#include "rules/plain_judgements.h"
#include "rules/random_source.h"

namespace vantrel {

// One Limited Turns game on plain digits and digit sets: the board, queue and draws that
// BoardLogic and CascadeResolver would have for the same seed, without encoded cells, the
// value store or any process-wide state, so games may run on several threads at once.
class SimGame {
 public:
  // The board BoardLogic(seed) deals outside the tutorial.
  explicit SimGame(std::uint64_t seed);

  // A shift that completes a sequence, with the board it leaves before its cascade.
  struct Move {
    LineShift shift;
    DigitMasks shifted;
    std::uint64_t firstCells = 0;  // the cells of the cascade's first step
  };
  // Every such shift, in FindCompletingShifts order.
  std::vector<Move> CompletingMoves() const;
  // What MatchFinder::IsGameOver says of the board.
  bool JudgedDead() const { return IsDeadByPattern(masks_.Digits()); }
  // The board as plain digits.
  PlainCells Cells() const { return masks_.Digits(); }

  struct Cascade {
    std::int32_t steps = 0;
    std::int32_t points = 0;
  };
  // Plays one of this board's completing moves and its whole cascade, scoring as
  // Scoring::AddScore does at combos 1, 2, ...
  Cascade Play(const Move& move);

 private:
  // Removes `cells` (bit 8x + y), lets the columns fall and refill from the queue.
  void Remove(std::uint64_t cells);
  // The board's first cells, as BoardLogic draws them.
  PlainCells DealtCells();

  DigitMasks masks_;
  std::array<std::array<std::uint8_t, PROPHECY_HEIGHT>, BOARD_SIZE> queue_{};
  RandomSource random_;
};

}  // namespace vantrel
