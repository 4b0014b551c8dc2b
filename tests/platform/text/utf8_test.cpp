#include "platform/text/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace vantrel {
namespace {

TEST(Utf8Test, SequenceLengthsAtTheEdgesOfEachForm) {
  struct Case {
    std::string text;
    std::size_t length;
  };
  const Case cases[] = {
      {"", 0},
      {std::string("\0", 1), 1},
      {"\x7f", 1},
      {"\xc2\x80", 2},          // U+0080, the first two-byte value
      {"\xc1\xbf", 0},          // overlong U+007F
      {"\xe0\xa0\x80", 3},      // U+0800
      {"\xe0\x9f\xbf", 0},      // overlong U+07FF
      {"\xed\x9f\xbf", 3},      // U+D7FF, just below the surrogates
      {"\xed\xa0\x80", 0},      // U+D800, a surrogate
      {"\xf0\x90\x80\x80", 4},  // U+10000
      {"\xf0\x8f\xbf\xbf", 0},  // overlong U+FFFF
      {"\xf4\x8f\xbf\xbf", 4},  // U+10FFFF, the last value
      {"\xf4\x90\x80\x80", 0},  // past U+10FFFF
      {"\xe2\x82", 0},          // cut off
      {"\x80", 0},              // a continuation byte first
      {"\xe2\x28\xa1", 0},      // a continuation byte missing
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ValidUtf8SequenceLength(c.text), c.length) << testing::PrintToString(c.text);
    if (!c.text.empty()) {
      EXPECT_EQ(IsValidUtf8(c.text), c.length == c.text.size()) << testing::PrintToString(c.text);
    }
  }
}

TEST(Utf8Test, WholeTextMustBeWellFormedThroughout) {
  EXPECT_TRUE(IsValidUtf8(""));
  EXPECT_TRUE(
      IsValidUtf8("Stra\xc3\x9f"
                  "e \xe2\x82\xac \xf0\x9f\x8e\xb2"));
  EXPECT_FALSE(
      IsValidUtf8("Stra\xc3\x9f"
                  "e \xff"));
  EXPECT_FALSE(IsValidUtf8("abc\xc3"));
}

}  // namespace
}  // namespace vantrel
