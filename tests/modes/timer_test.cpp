/*
 * Plays a time-attack game and checks its clock from the ready countdown to the final score. SetUp
 * starts the scene; tests that need a late moment write the "time" value in SafeMemory and step
 * frames until the clock has counted on from there. That value is in tenths of a second, so 1199
 * shows as 119.9. The results are read from the label, the flags of the timer, the menu, and the
 * recorded reports and events.
 */
#include <gtest/gtest.h>

#include "game_scene_fixture.h"

namespace vantrel::testing {
namespace {

class TimerTest : public GameSceneTest {
 protected:
  void SetUp() override { StartGame(GameMode::TimeAttack); }

  // Steps until "time" reads `value`; the number of frames it took, or -1.
  int StepUntilTime(int value, int frameLimit = 120) {
    // The value is read before each step, so 0 means that it already stood there. Callers
    // therefore accept anything from 0 up and take only -1 as a failure.
    for (int frames = 0; frames <= frameLimit; ++frames) {
      if (SafeMemory::GetInt("time") == value) return frames;
      harness.Step();
    }
    return -1;
  }
  // Gives the offset at the moment of the call, which is the rest position only while no shake
  // runs.
  Vector2 LabelRest() const { return s.objective->GetComponent<UiRect>()->offset; }
};

TEST_F(TimerTest, ModeControllerEnablesTheClockOnly) {
  EXPECT_EQ(GameModeManager::mode, GameMode::TimeAttack);
  EXPECT_EQ(s.modes->tracker, s.timer);
  EXPECT_TRUE(s.timer->enabled());
  EXPECT_FALSE(s.turns->enabled());
}

TEST_F(TimerTest, ShowsTheFullClockUntilTheCountdownEndsThenTicksByTenths) {
  harness.Step();
  EXPECT_EQ(ObjectiveText(), "Time left:\n120.0");
  harness.Step(60);
  EXPECT_FALSE(s.timer->playing);
  EXPECT_EQ(ObjectiveText(), "Time left:\n120.0");
  StepPastCountdown();
  EXPECT_TRUE(s.timer->playing);
  ASSERT_GE(StepUntilTime(1199), 0);
  EXPECT_EQ(ObjectiveText(), "Time left:\n119.9");
}

TEST_F(TimerTest, TurnsRedAtTwentySecondsAndShakesFromTen) {
  StepPastCountdown();
  // Two tenths above the limit, so that both 201, still normal, and 200, already red, are seen.
  SafeMemory::SetInt("time", 202);
  ASSERT_GE(StepUntilTime(201), 0);
  EXPECT_NE(s.objective->GetComponent<TextLabel>()->fontSharedMaterial(), s.red);
  ASSERT_GE(StepUntilTime(200), 0);
  EXPECT_EQ(ObjectiveText(), "Time left:\n20.0");
  EXPECT_EQ(s.objective->GetComponent<TextLabel>()->fontSharedMaterial(), s.red);

  const Vector2 rest = LabelRest();
  SafeMemory::SetInt("time", 101);
  ASSERT_GE(StepUntilTime(101), 0);
  harness.Step(3);
  EXPECT_EQ(LabelRest(), rest) << "no shake above ten seconds";
  ASSERT_GE(StepUntilTime(100), 0);
  // The shake loops without a break, also while the clock is paused.
  s.modes->TimerPauseSafe(true);
  int movedFrames = 0;
  for (int i = 0; i < 30; ++i) {
    harness.Step();
    movedFrames += !(LabelRest() == rest);
  }
  // Not all 30 frames are demanded, as a shaking label may pass through its rest offset.
  EXPECT_GT(movedFrames, 20);
  EXPECT_EQ(SafeMemory::GetInt("time"), 100);
  EXPECT_EQ(s.objective->GetComponent<TextLabel>()->fontSharedMaterial(), s.red);
}

TEST_F(TimerTest, EndsTheGameAtZeroWithReportAndCompleteEvent) {
  StepPastCountdown();
  SafeMemory::SetInt("score", 3456);
  SafeMemory::SetInt("time", 3);
  ASSERT_GE(StepUntilTime(0), 0);
  EXPECT_EQ(ObjectiveText(), "Time left:\n0.0");
  EXPECT_TRUE(s.timer->gameOver);
  EXPECT_FALSE(s.timer->playing);
  ASSERT_TRUE(harness.StepUntil([this] { return s.menu->open; }, 120));
  ASSERT_EQ(services.scoreReports.size(), 1u);
  EXPECT_EQ(services.scoreReports[0],
            (ScriptedGameServicesClient::ScoreReport{3456, kTimeAttackBoard}));
  ASSERT_EQ(ProgressionCount(), 1);
  EXPECT_EQ(*LastProgression(),
            (ProgressionEvent{ProgressionStatus::Complete, "Game", "TimeAttack", "Play", 3456}));
  // The final score counts up once its panel is at rest.
  ASSERT_TRUE(harness.StepUntil(
      [this] { return s.scoreEndTxt->GetComponent<TextLabel>()->text == "Score:\n3456"; }, 240));
  EXPECT_EQ(s.scoreEndTxt->GetComponent<TextLabel>()->text, "Score:\n3456");
  EXPECT_TRUE(s.scoreEnd->activeSelf());
  // The store was fresh, so the 15 comes from this game alone; -1 would mean that nothing was
  // stored.
  EXPECT_EQ(Storage::GetSafeInt("balance", -1), 15);
}

TEST_F(TimerTest, PauseAndResumeLoseThePartOfATenthThatHadRun) {
  StepPastCountdown();
  ASSERT_GE(StepUntilTime(1199), 0);
  // Measure an undisturbed tenth, then pause halfway through the next one.
  const int tenth = StepUntilTime(1198);
  ASSERT_GT(tenth, 3);
  harness.Step(tenth / 2);
  s.modes->TimerPauseSafe(true);
  EXPECT_FALSE(s.timer->playing);
  s.modes->TimerPauseSafe(false);
  EXPECT_TRUE(s.timer->playing);
  EXPECT_EQ(SafeMemory::GetInt("time"), 1198);
  // With the half tenth kept, this would take only about half as many frames; a full tenth shows
  // that the count began anew.
  EXPECT_GE(StepUntilTime(1197), tenth);
}

TEST_F(TimerTest, PausingAfterTheTimeIsUpDoesNothing) {
  StepPastCountdown();
  SafeMemory::SetInt("time", 1);
  ASSERT_GE(StepUntilTime(0), 0);
  ASSERT_TRUE(harness.StepUntil([this] { return s.menu->open; }, 120));
  s.modes->TimerPauseSafe(true);
  s.modes->TimerPauseSafe(false);
  harness.Step(30);
  EXPECT_FALSE(s.timer->playing);
  EXPECT_EQ(SafeMemory::GetInt("time"), 0);
  // Still one event: the resume neither restarts the clock nor ends the game a second time.
  EXPECT_EQ(ProgressionCount(), 1);
  EXPECT_TRUE(s.menu->open);
}

TEST_F(TimerTest, OvertimeAfterTheLastTenSecondsKeepsRedAndShaking) {
  StepPastCountdown();
  SafeMemory::SetInt("time", 201);
  // From 201 to 99 the clock must run 102 tenths, hence the larger frame limit.
  ASSERT_GE(StepUntilTime(99, 1300), 0);
  SafeMemory::SetInt("time", 399);
  // Sampled during the shake, so this is just a point of comparison.
  const Vector2 rest = LabelRest();
  int movedFrames = 0;
  for (int i = 0; i < 30; ++i) {
    harness.Step();
    movedFrames += !(LabelRest() == rest);
  }
  EXPECT_GT(movedFrames, 20);
  EXPECT_EQ(s.objective->GetComponent<TextLabel>()->fontSharedMaterial(), s.red);
}

}  // namespace
}  // namespace vantrel::testing
