/*
 * Checks the points for removing a number of tiles at a given combo: add * combo * 10 times a
 * modifier that grows with the tile count, cut to an integer. AddScore adds the gain to "score"
 * and leaves the modifier in "scoreModifier" as text, while Gain gives the same number directly.
 * Since the score is kept in the shared store, the tests set it before they depend on it.
 */
#include "rules/scoring.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "rules/float_text.h"
#include "rules/safe_memory.h"

namespace vantrel {
namespace {

struct GainCase {
  std::int32_t add;
  std::int32_t combo;
  std::int32_t gain;
};

class GainTableTest : public ::testing::TestWithParam<GainCase> {};

TEST_P(GainTableTest, OneStepAddsItsGainToTheScore) {
  SafeMemory::SetInt("score", 1000);
  EXPECT_EQ(Scoring::AddScore(GetParam().add, GetParam().combo), GetParam().gain);
  EXPECT_EQ(SafeMemory::GetInt("score"), 1000 + GetParam().gain);
}

// Five tiles: the modifier goes 1, 1.2, 1.6, and 50 * 1.6 = 80. Nine tiles give 5.2, whose float
// lies just below it, so 90 * 5.2f is cut to 467, not 468. At combo 3 the float product rounds up
// to 1404 exactly. Exact arithmetic would therefore break this table.
INSTANTIATE_TEST_SUITE_P(
    Gains, GainTableTest,
    ::testing::Values(GainCase{3, 1, 30}, GainCase{4, 1, 48}, GainCase{5, 1, 80},
                      GainCase{6, 1, 132}, GainCase{7, 1, 210}, GainCase{8, 1, 320},
                      GainCase{9, 1, 467}, GainCase{10, 1, 660}, GainCase{11, 1, 902},
                      GainCase{12, 1, 1200}, GainCase{13, 1, 1560}, GainCase{14, 1, 1988},
                      GainCase{15, 1, 2490}, GainCase{3, 2, 60}, GainCase{4, 2, 96},
                      GainCase{5, 2, 160}, GainCase{6, 2, 264}, GainCase{9, 2, 935},
                      GainCase{3, 3, 90}, GainCase{4, 3, 144}, GainCase{9, 3, 1404},
                      GainCase{0, 1, 0}, GainCase{1, 1, 10}, GainCase{2, 5, 100}));

TEST(ScoringTest, ModifierSettlesOnTheNearestFloatForEverySize) {
  for (std::int32_t add = 3; add <= 49; ++add) {
    SafeMemory::SetInt("score", 0);
    Scoring::AddScore(add, 1);
    // The closed form of the steps 0.2, 0.4, 0.6 and so on: for five tiles 1 + 0.1 * 2 * 3 = 1.6.
    const double exact = 1.0 + 0.1 * (add - 3) * (add - 2);
    EXPECT_EQ(SafeMemory::GetFloat("scoreModifier"), static_cast<float>(exact)) << add;
  }
}

TEST(ScoringTest, ModifierIsStoredAsSevenDigitText) {
  SafeMemory::SetInt("score", 0);
  Scoring::AddScore(9, 1);
  EXPECT_EQ(SafeMemory::Get("scoreModifier"), "5.2");
  // Two tiles take no step, so the modifier starts over at 1 instead of keeping the 5.2 of the
  // call before.
  Scoring::AddScore(2, 1);
  EXPECT_EQ(SafeMemory::Get("scoreModifier"), "1");
}

// The modifier worked out step by step through the store's text, as scoring first did.
float ModifierThroughTheStore(std::int32_t add) {
  SafeMemory::Set("scoreModifier", FormatFloat(1.0f));
  // Runs add - 3 times, and not at all up to three tiles. Each pass rounds to seven digits before
  // the next reads it back.
  for (std::int32_t i = 3; i <= add - 1; ++i) {
    const float modifier = static_cast<float>(i - 2) * 0.2f + SafeMemory::GetFloat("scoreModifier");
    SafeMemory::Set("scoreModifier", FormatFloat(modifier));
  }
  return SafeMemory::GetFloat("scoreModifier");
}

TEST(ScoringTest, GainWithoutTheStoreIsTheGainThroughIt) {
  // Beyond the 49 tiles of a board too, where the steps are worked out each time.
  for (std::int32_t add = 0; add <= 80; ++add) {
    const float modifier = ModifierThroughTheStore(add);
    // Kept now because AddScore below writes the same key.
    const std::string text = SafeMemory::Get("scoreModifier");
    for (const std::int32_t combo : {1, 2, 3, 7, 40, 100000}) {
      const float product =
          static_cast<float>(static_cast<std::int64_t>(add) * combo * 10) * modifier;
      // The upper bound is the largest float below 2^31. A larger product would make the cast to
      // std::int32_t undefined; 80 tiles at combo 100000 reach it.
      const auto expected = static_cast<std::int32_t>(std::clamp(product, 0.0f, 2147483520.0f));
      EXPECT_EQ(Scoring::Gain(add, combo), expected) << add << " " << combo;
      SafeMemory::SetInt("score", 0);
      EXPECT_EQ(Scoring::AddScore(add, combo), expected) << add << " " << combo;
      EXPECT_EQ(SafeMemory::Get("scoreModifier"), text) << add;
    }
  }
}

TEST(ScoringTest, ScoreAccumulatesAndStopsAtTheLargestValue) {
  SafeMemory::SetInt("score", 0);
  Scoring::AddScore(3, 1);
  Scoring::AddScore(3, 2);
  EXPECT_EQ(SafeMemory::GetInt("score"), 90);
  SafeMemory::SetInt("score", 2147483600);
  // Only 47 points fit below the largest value, yet the call still returns the full gain of 467;
  // just the stored total is capped.
  EXPECT_EQ(Scoring::AddScore(9, 1), 467);
  EXPECT_EQ(SafeMemory::GetInt("score"), 2147483647);
}

}  // namespace
}  // namespace vantrel
