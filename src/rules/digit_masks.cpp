#include "rules/digit_masks.h"

namespace vantrel {
namespace {

// Wraps distance into 0..6 the way a move does (-1 and 6 are the same shift).
int WrapDistance(int distance) { return ((distance % BOARD_SIZE) + BOARD_SIZE) % BOARD_SIZE; }

}  // namespace

DigitMasks DigitMasks::FromGrid(const BoardGrid& grid) {
  DigitMasks result;
  const EncodedDigit::DigitTable& table = EncodedDigit::Table();
  for (int x = 0; x < BOARD_SIZE; ++x) {
    for (int y = 0; y < BOARD_SIZE; ++y) {
      const int digit = grid[x][y].Digit(table);
      if (digit >= 1 && digit <= 9) result.masks_[static_cast<std::size_t>(digit)] |= Bit(x, y);
    }
  }
  return result;
}

bool DigitMasks::HasSequence() const {
  // Every sequence has a middle tile d + 1 with a d on one side and a d + 2 on another.
  std::uint64_t nearLow = Neighbours(masks_[1]);
  std::uint64_t nearMiddle = Neighbours(masks_[2]);
  for (std::size_t d = 1; d <= 7; ++d) {
    const std::uint64_t nearHigh = Neighbours(masks_[d + 2]);
    if ((masks_[d + 1] & nearLow & nearHigh) != 0) return true;
    nearLow = nearMiddle;
    nearMiddle = nearHigh;
  }
  return false;
}

std::uint64_t DigitMasks::SequenceCells() const {
  // A tile is on a sequence when it starts, ends or is the middle of three rising tiles.
  std::array<std::uint64_t, 12> up{};    // digit d next to a d + 1
  std::array<std::uint64_t, 12> down{};  // digit d next to a d - 1
  for (std::size_t d = 1; d <= 9; ++d) {
    up[d] = masks_[d] & Neighbours(masks_[d + 1]);
    down[d] = masks_[d] & Neighbours(masks_[d - 1]);
  }
  std::uint64_t cells = 0;
  for (std::size_t d = 1; d <= 9; ++d) {
    cells |= masks_[d] & Neighbours(up[d + 1]);
    cells |= masks_[d] & Neighbours(down[d - 1]);
    cells |= up[d] & down[d];
  }
  return cells;
}

std::array<std::uint64_t, 4> DigitMasks::RisingSteps(std::uint64_t cells) const {
  std::array<std::uint64_t, 4> steps{};
  for (std::size_t d = 1; d <= 8; ++d) {
    const std::uint64_t low = masks_[d] & cells;
    const std::uint64_t high = masks_[d + 1] & cells;
    steps[0] |= low & (high >> 8);
    steps[1] |= low & (high >> 1);
    steps[2] |= low & (high << 8);
    steps[3] |= low & (high << 1);
  }
  for (auto& step : steps) step &= CELLS;
  return steps;
}

DigitMasks DigitMasks::ShiftedRow(int y, int distance) const {
  const int k = WrapDistance(distance);
  const std::uint64_t row = 0x0001010101010101ull << y;
  DigitMasks result = *this;
  if (k == 0) return result;
  for (std::size_t d = 1; d <= 9; ++d) {
    const std::uint64_t cells = masks_[d] & row;
    const std::uint64_t moved = ((cells << (8 * k)) | (cells >> (8 * (BOARD_SIZE - k)))) & row;
    result.masks_[d] = (masks_[d] & ~row) | moved;
  }
  return result;
}

DigitMasks DigitMasks::ShiftedColumn(int x, int distance) const {
  const int k = WrapDistance(distance);
  const int base = 8 * x;
  DigitMasks result = *this;
  if (k == 0) return result;
  for (std::size_t d = 1; d <= 9; ++d) {
    const std::uint64_t cells = (masks_[d] >> base) & 0x7Full;
    const std::uint64_t moved = ((cells << k) | (cells >> (BOARD_SIZE - k))) & 0x7Full;
    result.masks_[d] = (masks_[d] & ~(0x7Full << base)) | (moved << base);
  }
  return result;
}

}  // namespace vantrel
