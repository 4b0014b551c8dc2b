/*
 * Checks the ways a limited turns game ends and that they share one finale. The give-up button
 * needs two presses: the first arms it for a second, the second marks the game as given up and
 * lets the finale run once no cascade is in progress. The finale opens the menu, pays the player
 * and sends the progression event, and a second ending must not repeat any of it. The last tests
 * cover finding the game scene and a game without a mode.
 */
#include <gtest/gtest.h>

#include "board/tile_view.h"
#include "game_scene_fixture.h"
#include "platform/engine/scene_manager.h"

namespace vantrel::testing {
namespace {

class GiveUpTest : public GameSceneTest {
 protected:
  void SetUp() override {
    StartGame(GameMode::LimitedTurns);
    StepPastCountdown();
  }
  float Width() const { return s.giveUp->sceneObject().GetComponent<UiRect>()->rect().width; }
  int ResourceEvents() const {
    int n = 0;
    // Each match adds true as 1, so the sum is the number of resource events. Tests compare it
    // before and after an ending to count payouts.
    for (const AnalyticsEvent& e : analytics.events) n += std::holds_alternative<ResourceEvent>(e);
    return n;
  }
};

TEST_F(GiveUpTest, OnePressArmsTheButtonForOneSecond) {
  s.giveUp->EndGameBtnAction();
  EXPECT_TRUE(s.giveUp->clickedOnce);
  EXPECT_EQ(s.giveUpText->text, "Sure?");
  EXPECT_EQ(s.giveUpText->fontSharedMaterial(), s.giveUp->red);
  EXPECT_EQ(s.giveUp->sceneObject().GetComponent<Image>()->color,
            s.giveUp->burgundyBorderPref.color);
  harness.Step(15);
  EXPECT_FLOAT_EQ(Width(), EndGameBtn::kArmedWidth);
  // By now 55 steps have passed since the press, still short of the 60 that make a second. The
  // next 10 bring it to 65, and the button has returned.
  harness.Step(40);
  EXPECT_EQ(s.giveUpText->text, "Sure?");
  harness.Step(10);
  EXPECT_FALSE(s.giveUp->clickedOnce);
  EXPECT_EQ(s.giveUpText->text, "Give Up");
  EXPECT_EQ(s.giveUpText->fontSharedMaterial(), s.giveUp->blue);
  EXPECT_EQ(s.giveUp->sceneObject().GetComponent<Image>()->color, s.giveUp->blueBorderPref.color);
  harness.Step(15);
  EXPECT_FLOAT_EQ(Width(), EndGameBtn::kNormalWidth);
  EXPECT_FALSE(s.turns->gameOver);
  EXPECT_FALSE(s.menu->finaleDone);
}

// The 70 steps outlast the armed second, so the later press counts as a first one again and does
// not end the game.
TEST_F(GiveUpTest, APressAfterTheButtonReturnedOnlyArmsItAgain) {
  s.giveUp->EndGameBtnAction();
  harness.Step(70);
  s.giveUp->EndGameBtnAction();
  EXPECT_TRUE(s.giveUp->clickedOnce);
  EXPECT_FALSE(s.giveUp->isEnding);
}

TEST_F(GiveUpTest, PressesAfterAnotherEndingsFinaleChangeNothing) {
  // The finale is started directly, without the button. Both presses after it must leave even the
  // armed state untouched.
  ASSERT_TRUE(s.menu->EndGame());
  s.giveUp->EndGameBtnAction();
  s.giveUp->EndGameBtnAction();
  harness.Step(5);
  EXPECT_FALSE(s.giveUp->clickedOnce);
  EXPECT_FALSE(s.giveUp->isEnding);
  EXPECT_FALSE(s.modes->playerGaveUp);
}

// Restart or Main Menu reports a running game as given up itself.
TEST_F(GiveUpTest, PressesWhileTheGameIsLeftChangeNothing) {
  s.menu->ToggleMenuWrapper();
  ASSERT_TRUE(harness.StepUntil([this] { return s.menu->open && !s.menu->menuToggles; }, 120));
  // Leaving starts from a fully open menu, hence the wait for it to stop moving. From then on the
  // button must not arm, or the same game could be given up a second time.
  ASSERT_TRUE(s.menu->BeginLeaving());
  s.giveUp->EndGameBtnAction();
  s.giveUp->EndGameBtnAction();
  harness.Step(5);
  EXPECT_FALSE(s.giveUp->clickedOnce);
  EXPECT_EQ(s.giveUpText->text, "Give Up");
  EXPECT_FALSE(s.giveUp->isEnding);
  EXPECT_FALSE(s.modes->playerGaveUp);
}

TEST_F(GiveUpTest, TwoPressesWithinASecondGiveUpWithoutReport) {
  SafeMemory::SetInt("score", 2500);
  s.giveUp->EndGameBtnAction();
  // Half a second, well inside the armed time, so the next press is the confirming one.
  harness.Step(30);
  s.giveUp->EndGameBtnAction();
  EXPECT_TRUE(s.giveUp->isEnding);
  EXPECT_TRUE(s.modes->playerGaveUp);
  // The flags are set at once by the second press, while the menu opens some frames later.
  EXPECT_TRUE(s.turns->gameOver);
  ASSERT_TRUE(harness.StepUntil([this] { return s.menu->open; }, 120));
  EXPECT_TRUE(services.scoreReports.empty());
  EXPECT_EQ(*LastProgression(),
            (ProgressionEvent{ProgressionStatus::Fail, "Game", "LimitedTurns", "Play", 2500}));
  // Giving up sends no score report but still pays: 2500 points hold two full thousands, and 2 * 5
  // = 10.
  EXPECT_EQ(Storage::GetSafeInt("balance", -1), 10);
  EXPECT_EQ(s.giveUp->sceneObject().transform().localScale(), TileView::SPAWN_SIZE);
  EXPECT_EQ(s.objective->transform().localScale(), TileView::SPAWN_SIZE);
  EXPECT_EQ(s.menuBtn->transform().localScale(), TileView::SPAWN_SIZE);
  EXPECT_NEAR(WorldX(*s.scoreEnd), 0.0f, 0.01f);
  // The armed button's return no longer runs, and further presses do nothing.
  harness.Step(90);
  EXPECT_EQ(s.giveUpText->text, "Sure?");
  s.giveUp->EndGameBtnAction();
  harness.Step(30);
  EXPECT_EQ(ProgressionCount(), 1);
}

// The finale normally opens the menu. Here it is open already, so a plain toggle would close it;
// the score must slide in to x = 0 and the menu stay as it is.
TEST_F(GiveUpTest, GivingUpWhileTheMenuIsOpenSlidesTheScoreIn) {
  s.menu->ToggleMenuWrapper();
  ASSERT_TRUE(harness.StepUntil([this] { return s.menu->open && !s.menu->menuToggles; }, 120));
  s.giveUp->EndGameBtnAction();
  s.giveUp->EndGameBtnAction();
  ASSERT_TRUE(harness.StepUntil(
      [this] { return WorldX(*s.scoreEnd) > -0.01f && WorldX(*s.scoreEnd) < 0.01f; }, 60));
  harness.Step(30);
  EXPECT_TRUE(s.menu->open);
  EXPECT_TRUE(s.menuPanel->activeSelf());
}

// The finale runs once whichever ending reaches it first. A give-up before the turns run
// out decides the outcome; one pressed after them is ignored: the game is finished.
struct MeetingCase {
  bool giveUpFirst;
};

class EndingsMeetTest : public GiveUpTest, public ::testing::WithParamInterface<MeetingCase> {};

TEST_P(EndingsMeetTest, FinaleRunsOnceWhenBothEndingsMeetDuringACascade) {
  // The counter starts at 20 turns, so 19 updates leave one, and the next update in either branch
  // is the one that ends the game.
  for (int i = 0; i < 19; ++i) s.turns->UpdateTurns();
  StartOneStepCascade();
  SafeMemory::SetInt("score", 4000);
  // Counted before either ending, so that the difference at the end shows payouts of the finale
  // alone.
  const int resourcesBefore = ResourceEvents();
  if (GetParam().giveUpFirst) {
    s.giveUp->EndGameBtnAction();
    s.giveUp->EndGameBtnAction();
    // The five steps between the endings give the first one time to take effect, which makes the
    // order certain.
    harness.Step(5);
    s.turns->UpdateTurns();
  } else {
    s.turns->UpdateTurns();
    harness.Step(5);
    s.giveUp->EndGameBtnAction();
    s.giveUp->EndGameBtnAction();
  }
  harness.Step(10);
  // Both endings have been reached, but the finale waits while the cascade still runs.
  EXPECT_FALSE(s.menu->finaleDone);
  ASSERT_TRUE(s.board->isDestroying());
  ASSERT_TRUE(StepUntilCascadeEnds());
  ASSERT_TRUE(harness.StepUntil([this] { return s.menu->open; }, 120));
  // A second finale could come a little after the first, so another 60 steps pass before the menu
  // and the counts are checked.
  harness.Step(60);
  EXPECT_TRUE(s.menu->open) << "a second ending must not toggle the menu closed";
  EXPECT_FALSE(s.menu->menuToggles);
  EXPECT_EQ(ProgressionCount(), 1);
  services.PumpAll();
  if (GetParam().giveUpFirst) {
    EXPECT_EQ(LastProgression()->status, ProgressionStatus::Fail);
    EXPECT_TRUE(services.scoreReports.empty());
  } else {
    EXPECT_EQ(LastProgression()->status, ProgressionStatus::Complete);
    ASSERT_EQ(services.scoreReports.size(), 1u);
    EXPECT_EQ(services.scoreReports[0].score, 4000);
  }
  // Either order pays exactly once: 4000 / 1000 * 5 = 20. Two payouts would give two events and a
  // balance of 40.
  EXPECT_EQ(ResourceEvents() - resourcesBefore, 1);
  EXPECT_EQ(Storage::GetSafeInt("balance", -1), 20);
}

INSTANTIATE_TEST_SUITE_P(BothOrders, EndingsMeetTest,
                         ::testing::Values(MeetingCase{true}, MeetingCase{false}),
                         [](const ::testing::TestParamInfo<MeetingCase>& meeting) {
                           // The returned text becomes part of the test's name, so it must differ
                           // between the cases and contain no spaces.
                           return meeting.param.giveUpFirst ? "GiveUpFirst" : "ObjectiveFirst";
                         });

class NoModeTest : public GameSceneTest {};

TEST_F(NoModeTest, TheProgramSeesTheTestSceneAsTheTestsDo) {
  StartGame(GameMode::LimitedTurns);
  // The program looks in the active scene, as the loader leaves it after a load.
  SceneManager& scenes = harness.engine().scenes();
  // Without this the lookup would search whichever scene was active before, since FindGameScene
  // starts from the active one.
  ASSERT_TRUE(scenes.SetActiveScene(scenes.GetSceneByName("Game")));
  const auto view = FindGameScene(scenes);
  ASSERT_TRUE(view.has_value());
  // The fixture's object holds more than the view, so it is narrowed to the base type and just the
  // shared part is compared.
  EXPECT_TRUE(*view == static_cast<const GameSceneView&>(s));
  EXPECT_NE(s.endGameButton, nullptr);
}

TEST_F(NoModeTest, OnlyARunningTrackerThatEndedReportsTheGameOver) {
  StartGame(GameMode::None);
  harness.Step();
  EXPECT_FALSE(TrackerGameOver(nullptr));
  ASSERT_EQ(s.modes->tracker, nullptr);
  EXPECT_FALSE(TrackerGameOver(s.modes));
  // With the tracker set but not over, the answer is still false. The timer's flag is raised next
  // to show that a counter which is not the tracker has no say.
  s.modes->tracker = s.turns;
  EXPECT_FALSE(TrackerGameOver(s.modes));
  s.timer->gameOver = true;
  EXPECT_FALSE(TrackerGameOver(s.modes)) << "only the running tracker counts";
  s.turns->gameOver = true;
  EXPECT_TRUE(TrackerGameOver(s.modes));
}

TEST_F(NoModeTest, EndingWithoutAModeSendsTheErrorEventOnly) {
  // Must be set before StartGame, as the scene is built there. It gives the game a turn counter as
  // tracker although the mode is None.
  sceneNamesTurnCounter = true;
  StartGame(GameMode::None);
  harness.Step();
  EXPECT_EQ(s.modes->tracker, s.turns);
  EXPECT_TRUE(s.turns->enabled());
  EXPECT_EQ(ObjectiveText(), "Turns left:\n20");
  s.giveUp->EndGameBtnAction();
  s.giveUp->EndGameBtnAction();
  ASSERT_TRUE(harness.StepUntil([this] { return s.menu->finaleDone; }, 60));
  // No progression event is sent for a game without a mode; the warning is the trace that its
  // ending leaves.
  EXPECT_EQ(ProgressionCount(), 0);
  ASSERT_FALSE(analytics.events.empty());
  bool sawError = false;
  for (const AnalyticsEvent& e : analytics.events) {
    if (const auto* error = std::get_if<ErrorEvent>(&e)) {
      sawError = *error == ErrorEvent{ErrorSeverity::Warning, "No Mode at the end of the game"};
    }
  }
  EXPECT_TRUE(sawError);
}

}  // namespace
}  // namespace vantrel::testing
