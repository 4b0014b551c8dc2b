/*
 * Checks what the end of a game sets off: progression events, credits, score reports and the scene
 * that comes next. Games end here by two presses of the give-up button, by the last turn, by
 * leaving through the menu or by starting the button's routine directly. Each test then steps
 * frames until the final score or the next scene stands and reads the recorded events. Where two
 * endings meet, a single ending event shows that the finale ran once.
 */
#include "board/game_panel_controller.h"
#include "board/tile_view.h"
#include "flow_fixture.h"
#include "modes/end_game_btn.h"

namespace vantrel::testing {
namespace {

class EndingFlowTest : public FlowTest {
 protected:
  std::string GiveUpCaption() const { return harness.LabelText("EndGameBtn").value_or(""); }
  std::vector<ProgressionEvent> Endings() const {
    std::vector<ProgressionEvent> out;
    for (const ProgressionEvent& e : Events<ProgressionEvent>()) {
      // Whatever is not a start counts as an ending, so a second one shows up whatever its status.
      if (e.status != ProgressionStatus::Start) out.push_back(e);
    }
    return out;
  }
};

TEST_F(EndingFlowTest, OpeningAGameSendsItsStartEventOnce) {
  Open(GameMode::LimitedTurns);
  harness.Step();
  const auto progressions = Events<ProgressionEvent>();
  ASSERT_EQ(progressions.size(), 1u);
  EXPECT_EQ(progressions[0], (ProgressionEvent{ProgressionStatus::Start, "Game", "LimitedTurns",
                                               "Play", std::nullopt}));
  EXPECT_EQ(analytics.initializeCount, 1);
  EXPECT_EQ(Loader().currentScene, "Game");
  EXPECT_EQ(GameModeManager::mode, GameMode::LimitedTurns);
}

TEST_F(EndingFlowTest, OnePressOfGiveUpArmsTheButtonForOneSecond) {
  Open(GameMode::TimeAttack);
  StepUntilBoardWaits();
  ASSERT_TRUE(harness.ClickButton("EndGameBtn"));
  EXPECT_EQ(GiveUpCaption(), "Sure?");
  const double armedAt = harness.engine().time();
  ASSERT_TRUE(harness.StepUntil([this] { return GiveUpCaption() == "Give Up"; }, 120));
  // The tolerance of 0.05 seconds is about three frames at 60 a second, since the caption is
  // looked at once a frame.
  EXPECT_NEAR(harness.engine().time() - armedAt, 1.0, 0.05);
  EXPECT_FALSE(Tracker().gameOver);
  EXPECT_TRUE(Endings().empty());
}

TEST_F(EndingFlowTest, TwoPressesGiveTheGameUpPayTheCreditsAndReportNoScore) {
  Open(GameMode::TimeAttack);
  StepUntilBoardWaits();
  // A fixed score makes the payout known: 2500 holds two full thousands at 5 credits each, so 10
  // are paid.
  SafeMemory::SetInt("score", 2500);
  const std::int32_t balance = Currency::GetBalance();
  ASSERT_TRUE(harness.ClickButton("EndGameBtn"));
  ASSERT_TRUE(harness.ClickButton("EndGameBtn"));
  EXPECT_TRUE(Tracker().gameOver);
  ASSERT_TRUE(harness.StepUntil([this] { return FinalScoreShown(); }, 600));

  EXPECT_EQ(Currency::GetBalance(), balance + 10);
  ASSERT_EQ(Endings().size(), 1u);
  EXPECT_EQ(Endings()[0],
            (ProgressionEvent{ProgressionStatus::Fail, "Game", "TimeAttack", "Play", 2500}));
  services.PumpAll();
  EXPECT_TRUE(services.scoreReports.empty());
  EXPECT_EQ(watch.Summary().endedBy, "give-up");
  EXPECT_EQ(watch.Summary().creditsPaid, 10);
  // The clock of a finished game does not come back with the menu button.
  EXPECT_TRUE(Menu().open);
}

TEST_F(EndingFlowTest, AGiveUpMeetingTheLastTurnRunsTheFinaleOnce) {
  Open(GameMode::LimitedTurns);
  StepUntilBoardWaits();
  Load(MakeKnownBoard(true));
  // With one turn left the drag below ends the game by itself, and the two presses come while its
  // match is still clearing, so both endings are under way together.
  SafeMemory::SetInt("turns", 1);
  const std::int32_t balance = Currency::GetBalance();
  Drag(2, 3, true, -1.0f, 6);
  ASSERT_TRUE(Board().isDestroying());
  ASSERT_TRUE(harness.ClickButton("EndGameBtn"));
  ASSERT_TRUE(harness.ClickButton("EndGameBtn"));
  ASSERT_TRUE(harness.StepUntil([this] { return FinalScoreShown(); }, 1200));
  // Leaves a second finale two more seconds to send its event or pay again. With a score of 2500
  // the balance would then have risen by 20 instead of 10.
  harness.Step(120);

  ASSERT_EQ(Endings().size(), 1u);
  const std::int32_t score = SafeMemory::GetInt("score");
  EXPECT_EQ(Currency::GetBalance(), balance + score / 1000 * 5);
  EXPECT_EQ(Menu().scoreEndTxt->GetComponent<TextLabel>()->text,
            "Score:\n" + std::to_string(score));
}

TEST_F(EndingFlowTest, RestartPlaysTheSameModeAgainWithTheHudItLeft) {
  Open(GameMode::LimitedTurns);
  StepUntilBoardWaits();
  ASSERT_TRUE(harness.ClickButton("EndGameBtn"));
  ASSERT_TRUE(harness.ClickButton("EndGameBtn"));
  ASSERT_TRUE(harness.StepUntil([this] { return FinalScoreShown(); }, 600));
  // Kept to compare addresses and not to be read again, since the restart replaces the board it
  // points to.
  const BoardController* oldBoard = &Board();
  // Read before the click, while the finished game's HUD still exists. The loader must hand these
  // same scales to the new game.
  const std::vector<Vector3> leftScales =
      HudGamePanel(*Util::FindRootObjectByName(harness.engine().scenes(), "HUDCanvas", ""))
          ->GetObjectScales();

  ASSERT_TRUE(harness.ClickButton("RestartBtn"));
  // Game() is tested first because Board() dereferences it, and there may be no game scene for
  // some frames during the load.
  ASSERT_TRUE(harness.StepUntil([&] { return Game() && &Board() != oldBoard; }, 300));
  harness.Step(2);
  EXPECT_EQ(GameModeManager::mode, GameMode::LimitedTurns);
  EXPECT_EQ(harness.engine().scenes().sceneCount(), 2);  // the start scene and the new game
  EXPECT_EQ(Loader().gamePanelScales, leftScales);
  EXPECT_FALSE(Loader().loading);
  // The menu button went out with the finale; it grows back in the new game.
  EXPECT_EQ(leftScales[0].x, 0.0f);
  StepUntilBoardWaits();
  EXPECT_EQ(harness.Find("MenuBtn")->transform().localScale(), TileView::ACTIVE_SIZE);
  const auto progressions = Events<ProgressionEvent>();
  // The finished game was already counted as failed when it was given up, so the restart adds a
  // start and no second failure.
  ASSERT_EQ(progressions.size(), 3u);  // start, fail, start
  EXPECT_EQ(progressions[2].status, ProgressionStatus::Start);
  EXPECT_EQ(Events<DesignEvent>(), (std::vector<DesignEvent>{{"AfterGame:Button:MainMenu"}}));
}

TEST_F(EndingFlowTest, LeavingARunningGameCountsAsGivingItUp) {
  Open(GameMode::TimeAttack);
  StepUntilBoardWaits();
  ASSERT_TRUE(harness.ClickButton("MenuBtn"));
  ASSERT_TRUE(harness.StepUntil([this] { return Menu().open && !Menu().menuToggles; }, 120));
  ASSERT_TRUE(harness.ClickButton("MainMenuBtn"));
  // Both are needed: the scene's name alone does not tell that the loader has finished.
  ASSERT_TRUE(harness.StepUntil(
      [this] { return !Loader().loading && Loader().currentScene == "Menu"; }, 300));
  EXPECT_EQ(Events<ProgressionEvent>().size(), 2u);  // the game's start and its failure
  EXPECT_EQ(Endings().size(), 1u);
  EXPECT_EQ(Endings()[0].status, ProgressionStatus::Fail);
  // Restarting from a finished game's card records a design event; leaving a running game records
  // none.
  EXPECT_TRUE(Events<DesignEvent>().empty());
  EXPECT_EQ(GameModeManager::mode, GameMode::TimeAttack);
}

TEST_F(EndingFlowTest, AGiveUpUnderWayMakesASecondOneReturnAtOnce) {
  Open(GameMode::LimitedTurns);
  StepUntilBoardWaits();
  EndGameBtn& button = *Game()->modes->endGameBtn;
  const double start = harness.engine().time();
  // Starts the ending directly, without the press that arms the button.
  const RoutineHandle first = button.StartGivingUp();
  // Fifteen frames are a quarter of a second, which puts the second call halfway through the
  // half-second shrink.
  harness.Step(15);
  // A second ending would start the button's shrink over from where it stands.
  const RoutineHandle second = button.StartGivingUp();
  EXPECT_TRUE(first.IsRunning());
  EXPECT_FALSE(second.IsRunning());
  ASSERT_TRUE(harness.StepUntil([&] { return button.transform().localScale().x == 0.0f; }, 120));
  // Measured from the first call. Had the second one begun the shrink again at 0.25 seconds, it
  // would have ended near 0.75.
  EXPECT_NEAR(harness.engine().time() - start, 0.5, 0.05);
  ASSERT_TRUE(harness.StepUntil([this] { return FinalScoreShown(); }, 600));
  EXPECT_EQ(Endings().size(), 1u);
}

}  // namespace
}  // namespace vantrel::testing
