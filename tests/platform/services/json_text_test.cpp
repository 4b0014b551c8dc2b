/*
 * Checks how strings and numbers are written as JSON text. Both functions under test append to a
 * string owned by the caller. The string cases form a table run by one parameterised test, and the
 * number cases are looped over in a single test.
 */
#include "platform/services/json_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace vantrel {
namespace {

// The name becomes part of the test's name, so it may hold only letters and digits and must be
// unique.
struct StringCase {
  std::string name;
  std::string input;
  std::string json;
};

class JsonStringTest : public ::testing::TestWithParam<StringCase> {};

TEST_P(JsonStringTest, WritesValidLiteral) {
  std::string out;
  AppendJsonString(out, GetParam().input);
  EXPECT_EQ(out, GetParam().json);
}

// Strings with control bytes are built with an explicit length, since a NUL would otherwise end
// them early. In the broken cases each rejected byte gives one U+FFFD, so the three bytes of a
// surrogate give three.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonStringTest,
    ::testing::Values(
        StringCase{"Empty", "", "\"\""}, StringCase{"Plain", "credits", "\"credits\""},
        StringCase{"QuoteAndBackslash", "say \"hi\"\\", "\"say \\\"hi\\\"\\\\\""},
        StringCase{"LineBreaksAndTab", "a\nb\rc\td", "\"a\\nb\\rc\\td\""},
        StringCase{"OtherControls", std::string("\x01\x1f\x7f", 3), "\"\\u0001\\u001f\\u007f\""},
        StringCase{"Nul", std::string("nul\0x", 5), "\"nul\\u0000x\""},
        // Valid UTF-8 passes through unchanged: é, €, 𝄞.
        StringCase{"ValidUtf8", "\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E",
                   "\"\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E\""},
        // Broken sequences, overlong forms and surrogates become U+FFFD.
        StringCase{"CutSequence", "\xC3", "\"\xEF\xBF\xBD\""},
        StringCase{"Overlong", "\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
        StringCase{"Surrogate", "\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
        StringCase{"AboveMaximum", "\xF4\x90\x80\x80",
                   "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
        StringCase{"StrayByte", "a\xFFz", "\"a\xEF\xBF\xBDz\""}),
    [](const auto& testCase) { return testCase.param.name; });

TEST(JsonNumberTest, ShortestFormAndNullForNonFinite) {
  // 0.1f must come out as 0.1, not as the longer decimal expansion of the float. JSON has no
  // infinity or NaN, hence null.
  const std::pair<float, const char*> cases[] = {{0.0f, "0"},
                                                 {5.0f, "5"},
                                                 {750.0f, "750"},
                                                 {0.1f, "0.1"},
                                                 {-2.5f, "-2.5"},
                                                 {std::numeric_limits<float>::infinity(), "null"},
                                                 {std::numeric_limits<float>::quiet_NaN(), "null"}};
  for (const auto& [value, text] : cases) {
    // A fresh string for each case, because the function appends.
    std::string out;
    AppendJsonNumber(out, value);
    EXPECT_EQ(out, text) << value;
  }
}

}  // namespace
}  // namespace vantrel
