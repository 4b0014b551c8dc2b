/*
 * Checks the process-wide text store behind SafeMemory and the float formatting that feeds it.
 * Numbers go in through SetInt or as ready-made text, are held as text, and are parsed again when
 * read, so what survives depends on the text form. The store is static and shared between tests,
 * so each test writes the keys whose values it expects. FormatFloat and ParseFloat are then
 * checked directly, including floats that do not survive the trip.
 */
#include "rules/safe_memory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <utility>

#include "rules/float_text.h"
#include "rules/value_keys.h"

namespace vantrel {
namespace {

TEST(SafeMemoryTest, IntegersRoundTripThroughTheStore) {
  // The last value is the largest std::int32_t, and the zero and the negative one check the digit
  // and the sign at the other end.
  for (const std::int32_t n : {0, -1, 20, 1200, 2147483647}) {
    SafeMemory::SetInt("score", n);
    EXPECT_EQ(SafeMemory::GetInt("score"), n);
    EXPECT_EQ(SafeMemory::Get("score"), std::to_string(n));
  }
}

TEST(SafeMemoryTest, WritingAgainReplacesTheValue) {
  SafeMemory::SetInt("turns", 20);
  SafeMemory::SetInt("turns", 19);
  SafeMemory::SetInt("time", 1200);
  EXPECT_EQ(SafeMemory::GetInt("turns"), 19);
  EXPECT_EQ(SafeMemory::GetInt("time"), 1200);
}

// 1.2 has no exact float, so the comparison holds only if parsing picks the same nearest float as
// the compiler does for 1.2f.
TEST(SafeMemoryTest, FloatTextReadsBackAsTheNearestFloat) {
  SafeMemory::Set("scoreModifier", "1.2");
  EXPECT_EQ(SafeMemory::GetFloat("scoreModifier"), 1.2f);
  SafeMemory::Set("scoreModifier", FormatFloat(217.2f));
  EXPECT_EQ(SafeMemory::GetFloat("scoreModifier"), 217.2f);
}

TEST(SafeMemoryTest, ClearForgetsEveryValue) {
  SafeMemory::SetInt("score", 20);
  SafeMemory::Set("scoreModifier", "1.2");
  SafeMemory::Clear();
  EXPECT_EQ(SafeMemory::Get("score"), "");
  EXPECT_EQ(SafeMemory::GetInt("score"), 0);
  EXPECT_EQ(SafeMemory::Get("scoreModifier"), "");
  // A cleared key must take a new value again, not just read as empty.
  SafeMemory::SetInt("score", 7);
  EXPECT_EQ(SafeMemory::GetInt("score"), 7);
}

TEST(SafeMemoryTest, UnwrittenKeyAndNonNumbersReadAsZero) {
  EXPECT_EQ(SafeMemory::Get("never written"), "");
  EXPECT_EQ(SafeMemory::GetInt("never written"), 0);
  // GetInt does not cut "1.5" down to 1: text that is not wholly an integer reads as 0.
  SafeMemory::Set("combo", "1.5");
  EXPECT_EQ(SafeMemory::GetInt("combo"), 0);
  SafeMemory::Set("scoreModifier", "abc");
  EXPECT_EQ(SafeMemory::GetFloat("scoreModifier"), 0.0f);
}

// Saves, the cloud copy and analytics events carry these texts: a key may get a new name in
// the code, never a new text.
TEST(SafeMemoryTest, TheKeysKeepTheirTexts) {
  const std::pair<const char*, const char*> keys[] = {
      {value_keys::kScore, "score"},         {value_keys::kScoreModifier, "scoreModifier"},
      {value_keys::kCombo, "combo"},         {value_keys::kTime, "time"},
      {value_keys::kTurns, "turns"},         {value_keys::kBalance, "balance"},
      {value_keys::kBombLeft, "bombLeft"},   {value_keys::kOvertimeLeft, "overtimeLeft"},
      {value_keys::kRegenLeft, "regenLeft"}, {value_keys::kWrongMoveLeft, "wrongMoveLeft"},
      {value_keys::kAdRemove, "adRemove"},
  };
  // STREQ compares the characters; comparing the pointers would say nothing about the text.
  for (const auto& [key, text] : keys) EXPECT_STREQ(key, text);
}

struct FloatTextCase {
  float value;
  const char* text;
  // GoogleTest prints a parameter through this operator, so a failing case is named by its
  // expected text.
  friend std::ostream& operator<<(std::ostream& out, const FloatTextCase& c) {
    return out << c.text;
  }
};

class FloatTextTest : public ::testing::TestWithParam<FloatTextCase> {};

TEST_P(FloatTextTest, GeneralFormWithSevenSignificantDigits) {
  EXPECT_EQ(FormatFloat(GetParam().value), GetParam().text);
}

// An exponent appears once the number needs more than seven digits before the point, or falls
// below 0.0001: 1234567 stays plain, while 12345678 is rounded to 1.234568e+07.
INSTANTIATE_TEST_SUITE_P(
    Values, FloatTextTest,
    ::testing::Values(FloatTextCase{1.0f, "1"}, FloatTextCase{1.2f, "1.2"},
                      FloatTextCase{0.1f, "0.1"}, FloatTextCase{217.2f, "217.2"},
                      FloatTextCase{1.0f / 3.0f, "0.3333333"}, FloatTextCase{1234567.0f, "1234567"},
                      FloatTextCase{12345678.0f, "1.234568e+07"}, FloatTextCase{-2.5f, "-2.5"},
                      FloatTextCase{0.00001f, "1e-05"}));

TEST(FloatTextTest, SevenDigitsLoseTheLastBitsOfSomeFloats) {
  // 16777215 has eight digits: its text keeps seven and reads back as another float.
  EXPECT_EQ(ParseFloat(FormatFloat(16777215.0f)), 16777220.0f);
  // The float just above 1.2f prints as "1.2" too and comes back as 1.2f.
  EXPECT_EQ(FormatFloat(std::nextafter(1.2f, 2.0f)), "1.2");
  EXPECT_EQ(ParseFloat(FormatFloat(std::nextafter(1.2f, 2.0f))), 1.2f);
}

// Parsing must use up the whole text. A comma is no decimal point, so "1,2" gives no value instead
// of 1.
TEST(FloatTextTest, ParseRejectsTrailingOrMissingText) {
  EXPECT_EQ(ParseFloat(""), std::nullopt);
  EXPECT_EQ(ParseFloat("1.2x"), std::nullopt);
  EXPECT_EQ(ParseFloat("1,2"), std::nullopt);
  EXPECT_EQ(ParseFloat("-0.5"), -0.5f);
}

}  // namespace
}  // namespace vantrel
