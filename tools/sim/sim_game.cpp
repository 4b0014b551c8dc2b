#include "sim_game.h"

#include <bit>

#include "rules/scoring.h"
#include "rules/shift_search.h"

namespace vantrel {

SimGame::SimGame(std::uint64_t seed) : random_(seed) {
  // In BoardLogic's order: boards until one is not dead, then the queue.
  PlainCells cells = DealtCells();
  while (IsDeadByPattern(cells)) cells = DealtCells();
  masks_ = DigitMasks::FromDigits(cells);
  for (auto& column : queue_) {
    for (auto& cell : column) cell = static_cast<std::uint8_t>(random_.NextDigit());
  }
}

PlainCells SimGame::DealtCells() {
  PlainCells cells{};
  for (int x = 0; x < BOARD_SIZE; ++x) {
    for (int y = 0; y < BOARD_SIZE; ++y) {
      do {
        cells[x][y] = static_cast<std::uint8_t>(random_.NextDigit());
      } while (CompletesInitialSequence(cells, x, y));
    }
  }
  return cells;
}

std::vector<SimGame::Move> SimGame::CompletingMoves() const {
  std::vector<Move> moves;
  moves.reserve(2 * BOARD_SIZE * (BOARD_SIZE - 1));
  VisitCompletingShifts(
      masks_, [&moves](const LineShift& shift, const DigitMasks& shifted, std::uint64_t cells) {
        moves.push_back({shift, shifted, cells});
      });
  return moves;
}

SimGame::Cascade SimGame::Play(const Move& move) {
  masks_ = move.shifted;
  Cascade cascade;
  for (std::uint64_t cells = move.firstCells; cells != 0; cells = masks_.SequenceCells()) {
    ++cascade.steps;
    cascade.points += Scoring::Gain(std::popcount(cells), cascade.steps);
    Remove(cells);
  }
  return cascade;
}

void SimGame::Remove(std::uint64_t cells) {
  for (int x = 0; x < BOARD_SIZE; ++x) {
    const auto gone = static_cast<std::uint8_t>(cells >> (8 * x) & 0x7Fu);
    if (gone == 0) continue;
    masks_.CloseGaps(x, gone);
    auto& queue = queue_[x];
    // Each emptied cell takes the queue's first digit and the queue draws a new last one,
    // column by column from the left, as BoardLogic slides them.
    for (int y = BOARD_SIZE - std::popcount(gone); y < BOARD_SIZE; ++y) {
      masks_.Put(x, y, queue[0]);
      for (int q = 0; q < PROPHECY_HEIGHT - 1; ++q) queue[q] = queue[q + 1];
      queue[PROPHECY_HEIGHT - 1] = static_cast<std::uint8_t>(random_.NextDigit());
    }
  }
}

}  // namespace vantrel
