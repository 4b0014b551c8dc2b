/*
 * Plays a limited-turns game, using up turns by calling UpdateTurns directly instead of making
 * moves. The tests follow the label and its warning colour, then the end of the game, which has to
 * wait for a running cascade before the score is reported and the balance paid.
 */
#include <gtest/gtest.h>

#include "game_scene_fixture.h"

namespace vantrel::testing {
namespace {

class TurnCounterTest : public GameSceneTest {
 protected:
  void SetUp() override { StartGame(GameMode::LimitedTurns); }
  TextLabel* Label() const { return s.objective->GetComponent<TextLabel>(); }
};

TEST_F(TurnCounterTest, CountsDownFromTwentyAndTurnsRedAtThree) {
  harness.Step();
  EXPECT_EQ(s.modes->tracker, s.turns);
  EXPECT_FALSE(s.timer->enabled());
  EXPECT_EQ(ObjectiveText(), "Turns left:\n20");
  // Sixteen turns from 20 leave 4, the last count with the normal look.
  for (int i = 0; i < 16; ++i) s.turns->UpdateTurns();
  EXPECT_EQ(ObjectiveText(), "Turns left:\n4");
  EXPECT_NE(Label()->fontSharedMaterial(), s.red);
  s.turns->UpdateTurns();
  EXPECT_EQ(ObjectiveText(), "Turns left:\n3");
  EXPECT_EQ(Label()->fontSharedMaterial(), s.red);
  EXPECT_FALSE(s.turns->gameOver);
}

TEST_F(TurnCounterTest, TheTwentiethTurnEndsTheGameAfterItsCascade) {
  StepPastCountdown();
  for (int i = 0; i < 19; ++i) s.turns->UpdateTurns();
  EXPECT_FALSE(s.turns->gameOver);
  // The cascade must be running before the last turn is used, or there would be nothing for the
  // end to wait for.
  StartOneStepCascade();
  s.turns->UpdateTurns();
  EXPECT_EQ(ObjectiveText(), "Turns left:\n0");
  EXPECT_TRUE(s.turns->gameOver);
  // The last move still scores in full before the final score is taken.
  harness.Step(30);
  // Written after gameOver is set but while tiles still fall. The report of 12345 below therefore
  // proves that the score is read after the cascade, not at the last turn.
  SafeMemory::SetInt("score", 12345);
  EXPECT_FALSE(s.menu->finaleDone);
  EXPECT_TRUE(services.scoreReports.empty());
  ASSERT_TRUE(s.board->isDestroying());
  ASSERT_TRUE(StepUntilCascadeEnds());
  ASSERT_TRUE(harness.StepUntil([this] { return s.menu->open; }, 120));
  // The final score counts up once its panel is at rest.
  ASSERT_TRUE(harness.StepUntil(
      [this] { return s.scoreEndTxt->GetComponent<TextLabel>()->text == "Score:\n12345"; }, 240));
  EXPECT_EQ(s.scoreEndTxt->GetComponent<TextLabel>()->text, "Score:\n12345");
  ASSERT_EQ(services.scoreReports.size(), 1u);
  EXPECT_EQ(services.scoreReports[0],
            (ScriptedGameServicesClient::ScoreReport{12345, kLimitedTurnsBoard}));
  EXPECT_EQ(*LastProgression(),
            (ProgressionEvent{ProgressionStatus::Complete, "Game", "LimitedTurns", "Play", 12345}));
  EXPECT_EQ(Storage::GetSafeInt("balance", -1), 60);
  harness.Step(40);
  EXPECT_EQ(s.currencyText->text, "60");
}

}  // namespace
}  // namespace vantrel::testing
