/*
 * Holds the board as one bit set per digit and answers questions about sequences with shifts and
 * ANDs on whole sets instead of cell by cell. FromGrid and FromDigits build the sets, and Digits
 * turns them back into cells. ShiftedRow and ShiftedColumn return changed copies, while CloseGaps
 * alters the object itself. The unused top bit of each column byte keeps neighbouring columns
 * apart when a set is shifted by one row.
 */
#include "rules/digit_masks.h"

#include <bit>

namespace vantrel {
namespace {

// Wraps distance into 0..6 the way a move does (-1 and 6 are the same shift).
int WrapDistance(int distance) { return ((distance % BOARD_SIZE) + BOARD_SIZE) % BOARD_SIZE; }

// FALLEN[gone][column]: the seven bits of `column` without those in `gone`, moved down
// into the gaps in order.
const std::array<std::array<std::uint8_t, 128>, 128>& FallenTable() {
  // Filled once, on the first call, and then shared; each entry is one byte, so the table takes 16
  // KiB.
  static const auto table = [] {
    std::array<std::array<std::uint8_t, 128>, 128> all{};
    for (unsigned gone = 0; gone < 128; ++gone) {
      for (unsigned column = 0; column < 128; ++column) {
        unsigned fallen = 0;
        int to = 0;
        for (int y = 0; y < BOARD_SIZE; ++y) {
          if ((gone >> y & 1u) != 0) continue;
          // With gone = 0b010 and column = 0b111, row 0 stays, row 1 is skipped and row 2 lands in
          // row 1, which gives 0b011.
          fallen |= (column >> y & 1u) << to;
          ++to;
        }
        all[gone][column] = static_cast<std::uint8_t>(fallen);
      }
    }
    return all;
  }();
  return table;
}

}  // namespace

DigitMasks DigitMasks::FromGrid(const BoardGrid& grid) {
  DigitMasks result;
  const EncodedDigit::DigitTable& table = EncodedDigit::Table();
  for (int x = 0; x < BOARD_SIZE; ++x) {
    for (int y = 0; y < BOARD_SIZE; ++y) {
      const int digit = grid[x][y].Digit(table);
      // The range test comes before the cast because a cell without a digit decodes to -1, which
      // would become a huge index.
      if (digit >= 1 && digit <= 9) result.masks_[static_cast<std::size_t>(digit)] |= Bit(x, y);
    }
  }
  return result;
}

DigitMasks DigitMasks::FromDigits(const PlainCells& cells) {
  DigitMasks result;
  for (int x = 0; x < BOARD_SIZE; ++x) {
    for (int y = 0; y < BOARD_SIZE; ++y) {
      const int digit = cells[x][y];
      if (digit >= 1 && digit <= 9) result.masks_[static_cast<std::size_t>(digit)] |= Bit(x, y);
    }
  }
  return result;
}

PlainCells DigitMasks::Digits() const {
  PlainCells cells{};
  for (std::size_t d = 1; d <= 9; ++d) {
    // Clearing the lowest set bit each round makes the loop run once per held cell.
    for (std::uint64_t rest = masks_[d]; rest != 0; rest &= rest - 1) {
      const int bit = std::countr_zero(rest);
      // Bit 19 is column 2, row 3.
      cells[static_cast<std::size_t>(bit / 8)][static_cast<std::size_t>(bit % 8)] =
          static_cast<std::uint8_t>(d);
    }
  }
  return cells;
}

std::uint64_t DigitMasks::SequenceCells() const {
  // The middle tiles d of three rising tiles have a d - 1 and a d + 1 beside them; a start
  // or an end of a sequence lies next to the middle tile one digit on or back.
  std::array<std::uint64_t, 12> near{};  // cells next to a d
  for (std::size_t d = 1; d <= 9; ++d) near[d] = Neighbours(masks_[d]);
  std::array<std::uint64_t, 12> middles{};
  std::uint64_t anyMiddle = 0;
  for (std::size_t d = 2; d <= 8; ++d) {
    // A 4 with a 3 and a 5 beside it is a middle; the two need not be in line with it, so bent
    // paths count too.
    middles[d] = masks_[d] & near[d - 1] & near[d + 1];
    anyMiddle |= middles[d];
  }
  if (anyMiddle == 0) return 0;
  std::uint64_t cells = anyMiddle;
  for (std::size_t d = 1; d <= 9; ++d) {
    // Only entries 2 to 8 of middles are ever filled, so d = 1 and d = 9 read empty sets at the
    // ends. For a path 3-4-5, the 4 in middles[4] brings in the 3 at d = 3 and the 5 at d = 5.
    const std::uint64_t beside = middles[d + 1] | middles[d - 1];
    if (beside != 0) cells |= masks_[d] & Neighbours(beside);
  }
  return cells;
}

std::array<std::uint64_t, 4> DigitMasks::RisingSteps(std::uint64_t cells) const {
  std::array<std::uint64_t, 4> steps{};
  for (std::size_t d = 1; d <= 8; ++d) {
    const std::uint64_t low = masks_[d] & cells;
    const std::uint64_t high = masks_[d + 1] & cells;
    // The right neighbour's bit is 8 places higher, so shifting the higher digit's set down by 8
    // lays it over the cell it is reached from. The other three directions work alike.
    steps[0] |= low & (high >> 8);
    steps[1] |= low & (high >> 1);
    steps[2] |= low & (high << 8);
    steps[3] |= low & (high << 1);
  }
  for (auto& step : steps) step &= kCells;
  return steps;
}

void DigitMasks::CloseGaps(int x, std::uint8_t gone) {
  // Masking to seven bits keeps the index inside the table's 128 entries.
  const auto& fallen = FallenTable()[gone & 0x7Fu];
  const int base = 8 * x;
  for (std::size_t d = 1; d <= 9; ++d) {
    const std::uint64_t column = (masks_[d] >> base) & 0x7Full;
    masks_[d] =
        (masks_[d] & ~(0x7Full << base)) | (static_cast<std::uint64_t>(fallen[column]) << base);
  }
}

DigitMasks DigitMasks::ShiftedRow(int y, int distance) const {
  const int k = WrapDistance(distance);
  // One bit in each of the seven column bytes, moved up to row y.
  const std::uint64_t row = 0x0001010101010101ull << y;
  DigitMasks result = *this;
  if (k == 0) return result;
  for (std::size_t d = 1; d <= 9; ++d) {
    const std::uint64_t cells = masks_[d] & row;
    // The left shift moves the tiles that stay on the board and the right shift brings back those
    // that leave it. With k = 2, a tile in column 6 is pushed out on the left shift and lands in
    // column 1 by moving down 40 bits.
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
    // The same wrap inside one byte: with k = 3, row 5 goes to bit 8, which the mask drops, and
    // comes back as row 1.
    const std::uint64_t moved = ((cells << k) | (cells >> (BOARD_SIZE - k))) & 0x7Full;
    result.masks_[d] = (masks_[d] & ~(0x7Full << base)) | (moved << base);
  }
  return result;
}

}  // namespace vantrel
