#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "base/process_state.h"

namespace vantrel {

// One board cell: the four-character encoded text (see B64X) of a one-character plain text.
// Immutable and trivially copyable; equal digits have equal encodings within a process, so
// cells compare for equality by their characters. Digit() decodes through a per-process table
// instead of a full Base64 decode, which keeps board searches free of allocations.
class EncodedDigit {
 public:
  static constexpr std::size_t kTextSize = 4;

  // A cell that holds no digit: it decodes to kNoDigit and equals no encoded digit.
  EncodedDigit() = default;

  static constexpr int kNoDigit = -1;

  // EncodeInt(digit) for 0..9; a cell holding no digit for anything else.
  static EncodedDigit Of(int digit);

  // A one-byte plain text is fixed by the first two Base64 characters; all encoded
  // characters are ASCII, so a 128 x 128 table maps every such pair to its digit.
  using DigitTable = std::array<std::int8_t, 128 * 128>;
  // The table of this process's encodings, for loops that decode many cells.
  static const DigitTable& Table() {
    const DigitTable* table = table_.load(std::memory_order_acquire);
    return table != nullptr ? *table : BuildTable();
  }

  // The decoded digit 0..9, or kNoDigit.
  int Digit() const { return Digit(Table()); }
  int Digit(const DigitTable& table) const { return table[Index(chars_[0], chars_[1])]; }
  std::string_view Text() const { return {chars_.data(), chars_.size()}; }

  friend bool operator==(const EncodedDigit& a, const EncodedDigit& b) {
    return std::memcmp(a.chars_.data(), b.chars_.data(), kTextSize) == 0;
  }

 private:
  static std::size_t Index(char a, char b) {
    return (static_cast<std::size_t>(static_cast<unsigned char>(a) & 0x7F) << 7) |
           (static_cast<unsigned char>(b) & 0x7F);
  }
  static const DigitTable& BuildTable();

  static inline std::atomic<const DigitTable*> table_{nullptr};
  // The next use finds the table again.
  static inline const ProcessStateReset kResetTable{{"EncodedDigit::table_"},
                                                    [] { table_.store(nullptr); }};

  std::array<char, kTextSize> chars_{};
};

}  // namespace vantrel
