#include "platform/media/text_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantrel {
namespace {

// Every byte one unit wide.
float Bytes(std::string_view text) { return static_cast<float>(text.size()); }

struct WrapCase {
  std::string text;
  float width;
  std::vector<std::string> lines;
};

class WrapTextLinesTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapTextLinesTest, BreaksAtSpacesWithinTheWidth) {
  const WrapCase& c = GetParam();
  const auto lines = WrapTextLines(c.text, c.width, Bytes);
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.end()), c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WrapTextLinesTest,
    ::testing::Values(WrapCase{"short", 10, {"short"}},
                      WrapCase{"one two three", 7, {"one two", "three"}},
                      WrapCase{"one two three", 3, {"one", "two", "three"}},
                      // A word longer than the line stands alone.
                      WrapCase{"a extraordinary b", 5, {"a", "extraordinary", "b"}},
                      // Hard breaks stay, empty lines too; spaces inside a line are kept.
                      WrapCase{"ab cd\n\nside.  If x", 8, {"ab cd", "", "side. ", "If x"}},
                      WrapCase{"", 5, {""}}));

}  // namespace
}  // namespace vantrel
