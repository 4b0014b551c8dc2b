/*
 * Checks that a board cell holds a digit in its encoded text form, gives it back unchanged and
 * compares equal only to cells of the same digit.
 */
#include "rules/encoded_digit.h"

#include <gtest/gtest.h>

#include "rules/b64x.h"

namespace vantrel {
namespace {

TEST(EncodedDigitTest, HoldsTheProcessEncodingOfEachDigit) {
  for (int d = 0; d <= 9; ++d) {
    const EncodedDigit cell = EncodedDigit::Of(d);
    EXPECT_EQ(cell.Text(), B64X::EncodeInt(d));
    EXPECT_EQ(cell.Digit(), d);
    EXPECT_EQ(B64X::DecodeInt(std::string(cell.Text())), d);
  }
}

TEST(EncodedDigitTest, EqualDigitsAreEqualCellsAndDifferentDigitsAreNot) {
  for (int a = 0; a <= 9; ++a) {
    for (int b = 0; b <= 9; ++b)
      EXPECT_EQ(EncodedDigit::Of(a) == EncodedDigit::Of(b), a == b) << a << " " << b;
  }
}

TEST(EncodedDigitTest, NonDigitsHoldNoDigit) {
  for (const int n : {-1, 10, 42}) {
    EXPECT_EQ(EncodedDigit::Of(n).Digit(), EncodedDigit::kNoDigit);
    EXPECT_EQ(EncodedDigit::Of(n), EncodedDigit{});
  }
  // An empty cell must stay distinct from a cell that holds 0.
  EXPECT_FALSE(EncodedDigit{} == EncodedDigit::Of(0));
}

}  // namespace
}  // namespace vantrel
