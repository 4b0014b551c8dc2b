#pragma once

#include <array>
#include <cstdint>

#include "rules/board_types.h"
#include "rules/plain_judgements.h"

namespace vantrel {

// The board as one 64-bit set of cells per digit: bit 8x + y stands for cell (x, y), so a
// column is one byte (bit 7 unused) and a neighbour is one shift away. This answers "does
// the board hold a sequence?" in a few dozen word operations and lets a whole row or
// column be shifted in place, which is what searching every shift of a board needs.
class DigitMasks {
 public:
  static constexpr std::uint64_t kCells = 0x007F7F7F7F7F7F7Full;

  static std::uint64_t Bit(int x, int y) { return 1ull << (8 * x + y); }

  // Cells holding digits outside 1..9 belong to no set.
  static DigitMasks FromGrid(const BoardGrid& grid);
  static DigitMasks FromDigits(const PlainCells& cells);
  // The digit of every cell, 0 where no set holds it.
  PlainCells Digits() const;

  // The cells that lie on some path of three orthogonal neighbours rising by one from tile
  // to tile (none when the board holds no sequence).
  std::uint64_t SequenceCells() const;

  // Among `cells`, those whose neighbour in one direction is in `cells` too and holds
  // the next higher digit, for the directions right, above, left, below.
  std::array<std::uint64_t, 4> RisingSteps(std::uint64_t cells) const;

  // The board with row y (or column x) shifted by distance, wrapping as a move does.
  DigitMasks ShiftedRow(int y, int distance) const;
  DigitMasks ShiftedColumn(int x, int distance) const;

  // Takes `gone` (bit y for row y) out of column x; the cells above fall into the gaps and
  // the top cells are left empty, to be filled with Put.
  void CloseGaps(int x, std::uint8_t gone);
  // Puts digit 1..9 into the empty cell (x, y).
  void Put(int x, int y, int digit) { masks_[static_cast<std::size_t>(digit)] |= Bit(x, y); }

 private:
  static std::uint64_t Neighbours(std::uint64_t m) {
    return ((m << 1) | (m >> 1) | (m << 8) | (m >> 8)) & kCells;
  }

  // masks_[d] for digits 1..9; entries 0 and 10, 11 stay empty so d - 1 and d + 2 need no test.
  std::array<std::uint64_t, 12> masks_{};
};

}  // namespace vantrel
