/*
 * Follows one known two-step cascade from the drag to the settled board and interrupts it in
 * different ways. StartGame loads a board whose cascade ends either playable or dead, and
 * PlayTheMatch makes the move that sets it off. The tests then step to a certain moment, such as
 * the combo text, a fall, the notice or the end of the game, and check that clock, tiles, score
 * and reports agree. The countdown test opens a game without playing the match.
 */
#include "board/score_display.h"
#include "flow_fixture.h"
#include "platform/routines/tween.h"

namespace vantrel::testing {
namespace {

class CascadeFlowTest : public FlowTest {
 protected:
  void StartGame(GameMode mode, bool liveAfterCascade) {
    Open(mode);
    StepUntilBoardWaits();
    Load(MakeKnownBoard(liveAfterCascade));
  }
  // Column 2 down by one cell: a two-step cascade.
  void PlayTheMatch() { Drag(2, 3, true, -1.0f, 6); }
  TextLabel& ScoreLabel() const { return *Game()->score->scoreText; }
};

TEST_F(CascadeFlowTest, TheSecondStepShowsItsComboAndTheScoreComesBack) {
  StartGame(GameMode::LimitedTurns, true);
  PlayTheMatch();
  // The match itself is the first step, so this text can only appear once falling tiles have made
  // another match.
  ASSERT_TRUE(harness.StepUntil([this] { return ScoreLabel().text == "Combo 2X!"; }, 600));
  EXPECT_EQ(ScoreLabel().fontSharedMaterial(), Game()->score->comboRed);
  EXPECT_EQ(Game()->score->comboRed->underlayColor, (Color{213, 0, 0, 255}));
  ASSERT_TRUE(harness.StepUntil([this] { return ScoreLabel().text != "Combo 2X!"; }, 120));
  StepUntilBoardWaits();
  // The label must show the stored score again, in its default material, once the board takes
  // moves.
  EXPECT_EQ(ScoreLabel().text, "Score: \n" + SafeMemory::Get("score"));
  EXPECT_EQ(ScoreLabel().fontSharedMaterial(), Game()->score->defaultMaterial);
  EXPECT_FALSE(Game()->deadBoard->isShowing);
}

TEST_F(CascadeFlowTest, ADeadBoardShowsItsNoticeWithTheClockStoppedAndPlayGoesOn) {
  StartGame(GameMode::TimeAttack, false);
  PlayTheMatch();
  GameOverPanelController& notice = *Game()->deadBoard;
  ASSERT_TRUE(harness.StepUntil([&] { return notice.isShowing; }, 900));
  // Read in the first frame of the notice; each later frame must show the same value, which proves
  // that the clock stands still throughout.
  const std::int32_t time = SafeMemory::GetInt("time");
  int framesShown = 0;
  // The limit ends the loop if the notice never closes, and the check after it then fails.
  while (notice.isShowing && framesShown < 600) {
    harness.Step();
    ++framesShown;
    ASSERT_EQ(SafeMemory::GetInt("time"), time);
  }
  EXPECT_FALSE(notice.isShowing);
  EXPECT_FALSE(notice.sceneObject().activeSelf());
  EXPECT_GT(framesShown, 60);  // the panel grows, holds and shrinks
  EXPECT_FALSE(Tracker().gameOver);
  // Shows that the clock was only held: it must run again after the notice.
  harness.Step(30);
  EXPECT_LT(SafeMemory::GetInt("time"), time);
}

TEST_F(CascadeFlowTest, TheMenuOpenedDuringAFallFreezesTheTilesUntilItCloses) {
  StartGame(GameMode::LimitedTurns, true);
  PlayTheMatch();
  ASSERT_TRUE(harness.StepUntil([this] { return Cascade().fallingSequence().IsPlaying(); }, 600));
  // A few frames into the fall, so that the tile is caught between two cells.
  harness.Step(3);
  ASSERT_TRUE(harness.ClickButton("MenuBtn"));
  ASSERT_TRUE(harness.StepUntil([this] { return Menu().open && !Menu().menuToggles; }, 120));
  EXPECT_FALSE(Cascade().fallingSequence().IsPlaying());
  // The tile is already filed under its new cell (2,3) while its object is still on the way there,
  // so its height is not yet 3.
  const float frozen = Tiles().activeTileObjects()[2][3]->transform().localPosition().y;
  EXPECT_NE(frozen, 3.0f);  // mid-way down
  harness.Step(120);
  // Exact equality is right here, since a paused tile must not move at all in 120 frames.
  EXPECT_EQ(Tiles().activeTileObjects()[2][3]->transform().localPosition().y, frozen);
  EXPECT_TRUE(Board().isDestroying());

  ASSERT_TRUE(harness.ClickButton("MenuBtn"));
  StepUntilBoardWaits();
  // The second step still ran after the menu closed, so the pause cut nothing off the cascade.
  EXPECT_EQ(SafeMemory::GetInt("combo"), 2);
  EXPECT_EQ(Tiles().activeTileObjects()[2][3]->transform().localPosition().y, 3.0f);
}

TEST_F(CascadeFlowTest, TheMenuOpenedDuringTheCountdownHoldsItAndTheClock) {
  Open(GameMode::TimeAttack);
  harness.Step(20);
  ASSERT_TRUE(harness.ClickButton("MenuBtn"));
  ASSERT_TRUE(harness.StepUntil([this] { return Menu().open && !Menu().menuToggles; }, 120));
  // Long enough for an unheld countdown to end; neither it nor the clock may advance under the
  // menu.
  harness.Step(300);
  EXPECT_FALSE(Game()->ready->ready);
  EXPECT_EQ(SafeMemory::GetInt("time"), 1200);

  ASSERT_TRUE(harness.ClickButton("MenuBtn"));
  StepUntilBoardWaits();
  harness.Step(30);
  EXPECT_LT(SafeMemory::GetInt("time"), 1200);
}

TEST_F(CascadeFlowTest, TheClockRunningOutDuringACascadeLetsItFinishAndScore) {
  StartGame(GameMode::TimeAttack, true);
  SafeMemory::SetInt("time", 3);  // 0.3 s left
  PlayTheMatch();
  ASSERT_TRUE(harness.StepUntil([this] { return Tracker().gameOver; }, 120));
  // The game is over but the cascade goes on, and the final score has to wait for it.
  EXPECT_TRUE(Board().isDestroying());
  ASSERT_TRUE(harness.StepUntil([this] { return FinalScoreShown(); }, 1200));
  EXPECT_EQ(SafeMemory::GetInt("combo"), 2);
  // Read only after the cascade, so it includes the points of both steps.
  const std::string score = SafeMemory::Get("score");
  // The final score counts up to its value once the panel is at rest.
  EXPECT_TRUE(harness.StepUntil(
      [&] { return Menu().scoreEndTxt->GetComponent<TextLabel>()->text == "Score:\n" + score; },
      60));
  services.PumpAll();
  ASSERT_EQ(services.scoreReports.size(), 1u);
  EXPECT_EQ(services.scoreReports[0].leaderboardId, kTimeAttackBoard);
  EXPECT_EQ(std::to_string(services.scoreReports[0].score), score);
  const auto progressions = Events<ProgressionEvent>();
  // Two events in all, so the game's ending is reported only once.
  ASSERT_EQ(progressions.size(), 2u);
  EXPECT_EQ(progressions[1], (ProgressionEvent{ProgressionStatus::Complete, "Game", "TimeAttack",
                                               "Play", SafeMemory::GetInt("score")}));
}

TEST_F(CascadeFlowTest, TheTwentiethTurnEndsTheGameAfterItsCascade) {
  StartGame(GameMode::LimitedTurns, true);
  SafeMemory::SetInt("turns", 1);  // nineteen turns are behind
  PlayTheMatch();
  // The turn is spent when the drag is let go, so the counter reaches zero and the game is over
  // before the tiles have finished falling.
  EXPECT_EQ(SafeMemory::GetInt("turns"), 0);
  EXPECT_TRUE(Tracker().gameOver);
  EXPECT_TRUE(Board().isDestroying());
  ASSERT_TRUE(harness.StepUntil([this] { return FinalScoreShown(); }, 1200));
  // The second step was still played and scored although no turn was left.
  EXPECT_EQ(SafeMemory::GetInt("combo"), 2);
  services.PumpAll();
  ASSERT_EQ(services.scoreReports.size(), 1u);
  EXPECT_EQ(services.scoreReports[0].leaderboardId, kLimitedTurnsBoard);
  EXPECT_EQ(std::to_string(services.scoreReports[0].score), SafeMemory::Get("score"));
  EXPECT_EQ(watch.Summary().endedBy, "turns");
  const auto progressions = Events<ProgressionEvent>();
  ASSERT_EQ(progressions.size(), 2u);
  EXPECT_EQ(progressions[1], (ProgressionEvent{ProgressionStatus::Complete, "Game", "LimitedTurns",
                                               "Play", SafeMemory::GetInt("score")}));
}

}  // namespace
}  // namespace vantrel::testing
