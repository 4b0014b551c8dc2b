#include <algorithm>
#include <string>
#include <vector>

#include "economy/currency.h"
#include "flow_fixture.h"
#include "persistence/player_preferences.h"
#include "platform/engine/renderers.h"
#include "platform/services_screens/game_services_screens.h"
#include "shell/currency_text_controller.h"

namespace vantrel::testing {
namespace {

// The real game scene left alone: what it still draws, and whether a loop on the real
// clock could rest between frames.
class RestFlowTest : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    // The hint wakes a board left alone for ten seconds; these watch the rest without it.
    preferences->SetInt("hint", 0);
  }
  Engine& engine() const { return harness.engine(); }
  std::uint64_t Presented() const { return engine().drawPass().presentedFrames(); }
  // Nothing is due in the next frame.
  bool AtRest() const { return engine().NextWorkTime() > engine().time(); }
  void SettleToRest() {
    ASSERT_TRUE(harness.StepUntil([this] { return AtRest(); }, 240));
  }
  // Over `frames` frames: how many were presented, and in how many the game was at rest.
  struct Count {
    std::uint64_t presented = 0;
    int atRest = 0;
  };
  Count Watch(int frames) {
    const std::uint64_t before = Presented();
    Count count;
    for (int i = 0; i < frames; ++i) {
      harness.Step();
      if (AtRest()) ++count.atRest;
    }
    count.presented = Presented() - before;
    return count;
  }
};

TEST_F(RestFlowTest, ABoardAtRestDrawsNothingAndLetsTheLoopRest) {
  Open(GameMode::LimitedTurns);
  StepUntilBoardWaits();
  SettleToRest();
  const double start = engine().time();
  const Count count = Watch(600);
  EXPECT_EQ(count.presented, 0u);
  EXPECT_EQ(count.atRest, 600);
  EXPECT_NEAR(engine().time() - start, 10.0, 1e-6);
}

TEST_F(RestFlowTest, TimeAttackAtRestDrawsTheClockTenTimesASecondAndRestsBetween) {
  Open(GameMode::TimeAttack);
  StepUntilBoardWaits();
  SettleToRest();
  const std::int32_t time = SafeMemory::GetInt("time");
  const Count count = Watch(120);
  EXPECT_EQ(SafeMemory::GetInt("time"), time - 20);
  EXPECT_NEAR(static_cast<double>(count.presented), 20.0, 1.0);
  // Only the frames with a tick of the clock have work.
  EXPECT_GE(count.atRest, 100);
}

TEST_F(RestFlowTest, ALoopRestingInTimeAttackWakesOnlyForTheClock) {
  preferences->SetInt("muted", 1);
  Open(GameMode::TimeAttack);
  StepUntilBoardWaits();
  SettleToRest();
  // As a loop on the real clock would: each frame at the engine's next deadline.
  const double end = engine().time() + 2.0;
  int wakes = 0;
  while (engine().time() < end) {
    const double ahead = engine().NextWorkTime() - engine().time();
    ASSERT_LT(ahead, 1.0);
    engine().Frame(std::max(ahead, Engine::kTestStep));
    ++wakes;
  }
  // The balance's refreshes and the muted music's check ride on the clock's frames: they wake
  // nothing of their own.
  EXPECT_LE(wakes, 21);
}

TEST_F(RestFlowTest, AMovedBalanceWakesARestingGameToShowIt) {
  preferences->SetInt("muted", 1);
  Open(GameMode::TimeAttack);
  StepUntilBoardWaits();
  ASSERT_TRUE(harness.ClickButton("MenuBtn"));
  ASSERT_TRUE(harness.StepUntil([this] { return Menu().open && !Menu().menuToggles; }, 240));
  SettleToRest();
  const double refresh = CurrencyTextController::kRefreshPeriod;
  EXPECT_GT(engine().NextWorkTime() - engine().time(), refresh);
  Currency::ChangeBalance(7);
  const double ahead = engine().NextWorkTime() - engine().time();
  ASSERT_LE(ahead, refresh + 1e-9);
  engine().Frame(ahead);
  const SceneObject* label = harness.Find("BalanceTxt");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetComponent<TextLabel>()->text, std::to_string(Currency::GetBalance()));
}

TEST_F(RestFlowTest, TheOpenInGameMenuAtRestDrawsNothing) {
  Open(GameMode::TimeAttack);
  StepUntilBoardWaits();
  ASSERT_TRUE(harness.ClickButton("MenuBtn"));
  ASSERT_TRUE(harness.StepUntil([this] { return Menu().open && !Menu().menuToggles; }, 240));
  SettleToRest();
  const Count count = Watch(300);
  EXPECT_EQ(count.presented, 0u);
  EXPECT_EQ(count.atRest, 300);
}

// The main menu with reduced motion, which stops its rain: then nothing there moves.
class MenuRestFlowTest : public RestFlowTest {
 protected:
  void SetUp() override {
    RestFlowTest::SetUp();
    reduced_ = PlayerPreferences::reducedMotion;
    PlayerPreferences::reducedMotion = true;
    ASSERT_TRUE(StartWithoutMode());
    ASSERT_TRUE(
        harness.StepUntil([this] { return harness.Find("TimeAttackBtn") != nullptr; }, 240));
    // The panel's opening comes to an end.
    harness.Step(120);
  }
  void TearDown() override {
    PlayerPreferences::reducedMotion = reduced_;
    RestFlowTest::TearDown();
  }

 private:
  bool reduced_ = false;
};

TEST_F(MenuRestFlowTest, TheMainMenuAtRestDrawsNothingAndLetsTheLoopRest) {
  SettleToRest();
  const Count count = Watch(600);
  EXPECT_EQ(count.presented, 0u);
  EXPECT_EQ(count.atRest, 600);
}

TEST_F(MenuRestFlowTest, TheStoreAndTheSettingsAtRestDrawNothing) {
  struct Case {
    const char* open;
    const char* back;
  };
  for (const Case& screen :
       {Case{"StoreBtn", "StoreBackBtn"}, Case{"MainMenuSettingsBtn", "SettingsBackBtn"}}) {
    SCOPED_TRACE(screen.open);
    ASSERT_TRUE(harness.ClickButton(screen.open));
    SettleToRest();
    const Count count = Watch(300);
    EXPECT_EQ(count.presented, 0u);
    EXPECT_EQ(count.atRest, 300);
    ASSERT_TRUE(harness.ClickButton(screen.back));
    SettleToRest();
  }
}

TEST_F(MenuRestFlowTest, TheLeaderboardAndAchievementScreensAtRestDrawNothing) {
  GameServicesScreens screens(
      harness.engine().scenes(),
      {{{"Time Attack", "TA"}},
       [](const std::string&, int) {
         return std::vector<LeaderboardScore>{{1200, 0}};
       },
       [] {
         return std::vector<GameServicesScreens::Achievement>{{"First Game", "Finish", {}}};
       },
       {}});
  for (const GameServicesScreen screen :
       {GameServicesScreen::Leaderboards, GameServicesScreen::Achievements}) {
    SCOPED_TRACE(static_cast<int>(screen));
    screens.Show(screen);
    harness.Step();
    SettleToRest();
    const Count count = Watch(300);
    EXPECT_EQ(count.presented, 0u);
    EXPECT_EQ(count.atRest, 300);
  }
}

TEST_F(RestFlowTest, ADragDrawsEveryFrameTheLineMoves) {
  Open(GameMode::LimitedTurns);
  StepUntilBoardWaits();
  SettleToRest();
  const std::uint64_t before = Presented();
  const Vector2 from = TileWorld(3, 3);
  ASSERT_TRUE(harness.PressWorld(from));
  harness.Step();
  for (int i = 1; i <= 6; ++i) {
    ASSERT_TRUE(harness.MoveWorld(from + Vector2{0.1f * static_cast<float>(i), 0.0f}));
    harness.Step();
  }
  // The first move starts the drag; each later one moves the row a little further.
  EXPECT_GE(Presented() - before, 5u);
}

}  // namespace
}  // namespace vantrel::testing
