/*
 * Builds both directions of the digit encoding from B64X::EncodeInt: a table from the first two
 * characters to the digit, and ten ready-made cells that Of copies.
 */
#include "rules/encoded_digit.h"

#include <string>

#include "rules/b64x.h"

namespace vantrel {

const EncodedDigit::DigitTable& EncodedDigit::BuildTable() {
  static const DigitTable kTable = [] {
    DigitTable t{};
    t.fill(static_cast<std::int8_t>(kNoDigit));
    for (int d = 0; d <= 9; ++d) {
      const std::string text = B64X::EncodeInt(d);
      t[Index(text[0], text[1])] = static_cast<std::int8_t>(d);
    }
    return t;
  }();
  // Pairs with the acquire load in Table(), so a thread that sees the pointer also sees the filled
  // table.
  table_.store(&kTable, std::memory_order_release);
  return kTable;
}

EncodedDigit EncodedDigit::Of(int digit) {
  static const std::array<EncodedDigit, 10> kCells = [] {
    std::array<EncodedDigit, 10> all{};
    for (int d = 0; d <= 9; ++d)
      std::memcpy(all[d].chars_.data(), B64X::EncodeInt(d).data(), kTextSize);
    return all;
  }();
  return digit >= 0 && digit <= 9 ? kCells[static_cast<std::size_t>(digit)] : EncodedDigit{};
}

}  // namespace vantrel
