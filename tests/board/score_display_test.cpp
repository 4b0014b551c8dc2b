/*
 * Checks the score label on the board: adding points stores the new total at once, while the label
 * counts up to it over the following frames. A combo first shows its own text, shaking on a red
 * underlay, and only then the count. Frames are stepped by hand at 60 a second, so each state is
 * read at a known moment.
 */
#include "board/score_display.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "board_test_scene.h"

namespace vantrel::testing {
namespace {

TEST(ComboUnderlay, RedRisesBy14AndWraps) {
  // Each combo adds 14 and the value wraps at 256: combo 5 gives 255, combo 6 would give 269 and
  // gives 269 - 256 = 13.
  const std::vector<std::pair<int, int>> table = {{2, 213}, {3, 227}, {4, 241},
                                                  {5, 255}, {6, 13},  {7, 27}};
  for (const auto& [combo, red] : table) {
    EXPECT_EQ(ScoreDisplay::ComboUnderlayRed(combo), red) << "combo " << combo;
  }
}

TEST_F(BoardTest, ScoreOfAFirstStepCountsUpToIt) {
  scoreDisplay->AddScore(3, 1);
  EXPECT_EQ(SafeMemory::GetInt("score"), 30);
  EXPECT_EQ(score->text, "Score: \n0");
  EXPECT_EQ(score->fontSharedMaterial(), defaultMaterial);
  harness.Step(6);
  const int midway = std::stoi(score->text.substr(score->text.find('\n') + 1));
  EXPECT_GT(midway, 0);
  EXPECT_LT(midway, 30);
  const int frames = static_cast<int>(ScoreDisplay::kScoreCountDuration * 60.0);
  harness.Step(frames - 6);
  EXPECT_EQ(score->text, "Score: \n30");
  // The next step counts on from there.
  scoreDisplay->AddScore(3, 1);
  EXPECT_EQ(score->text, "Score: \n30");
  harness.Step(frames);
  EXPECT_EQ(score->text, "Score: \n60");
}

TEST_F(BoardTest, ComboShowsRedShakesAndReturnsToTheScore) {
  const Vector2 rest = ScorePosition();
  scoreDisplay->AddScore(3, 2);
  EXPECT_EQ(SafeMemory::GetInt("score"), 60);
  EXPECT_EQ(score->text, "Combo 2X!");
  EXPECT_EQ(score->fontSharedMaterial(), comboRed);
  EXPECT_EQ(comboRed->underlayColor, (Color{213, 0, 0, 255}));
  harness.Step(30);
  EXPECT_NE(ScorePosition(), rest);
  // The combo's second, then the count up to the score.
  ASSERT_TRUE(harness.StepUntil([&] { return score->text == "Score: \n60"; }, 70));
  EXPECT_EQ(score->fontSharedMaterial(), defaultMaterial);
  EXPECT_EQ(ScorePosition(), rest);
}

TEST_F(BoardTest, ANewerComboTakesTheLabelOverAndItSettlesInPlace) {
  const Vector2 rest = ScorePosition();
  scoreDisplay->AddScore(3, 2);
  harness.Step(18);
  scoreDisplay->AddScore(3, 6);
  EXPECT_EQ(score->text, "Combo 6X!");
  EXPECT_EQ(comboRed->underlayColor, (Color{13, 0, 0, 255}));
  // 18 + 48 = 66 frames since the first combo, but only 48 since the newer one, which must still
  // hold the label.
  harness.Step(48);  // past the end of the first display
  EXPECT_EQ(score->text, "Combo 6X!");
  // Both steps are in the total: 3 x 10 x 2 = 60, then 3 x 10 x 6 = 180 more.
  ASSERT_TRUE(harness.StepUntil([&] { return score->text == "Score: \n240"; }, 60));
  EXPECT_EQ(ScorePosition(), rest);
}

}  // namespace
}  // namespace vantrel::testing
