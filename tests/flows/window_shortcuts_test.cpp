#include "app/window_shortcuts.h"

#include "economy/currency.h"
#include "flow_fixture.h"
#include "platform/services/scripted_ad_client.h"
#include "shell/ad_manager.h"

namespace vantrel::testing {
namespace {

class WindowShortcutsTest : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    Open(GameMode::TimeAttack);
    StepUntilBoardWaits();
  }
  void Send(WindowEvent::Type type, Key key = Key::Other, KeyModifiers modifiers = {}) {
    WindowEvent event;
    event.type = type;
    event.key = key;
    event.modifiers = modifiers;
    harness.engine().input().Queue(event);
    harness.Step();
    shortcuts.AfterFrame(harness.engine());
  }
  bool MenuStill() const { return !Menu().menuToggles; }
  void CtrlQ() { Send(WindowEvent::Type::KeyDown, Key::Q, {false, true, false}); }
  std::vector<ProgressionEvent> Endings() const {
    std::vector<ProgressionEvent> out;
    for (const ProgressionEvent& e : Events<ProgressionEvent>()) {
      if (e.status != ProgressionStatus::Start) out.push_back(e);
    }
    return out;
  }

  WindowShortcuts shortcuts;
};

TEST_F(WindowShortcutsTest, EscapeOpensTheMenuAndClosesItAgain) {
  Send(WindowEvent::Type::KeyDown, Key::Escape);
  ASSERT_TRUE(harness.StepUntil([this] { return Menu().open && MenuStill(); }, 120));
  const std::int32_t time = SafeMemory::GetInt("time");
  harness.Step(60);
  EXPECT_EQ(SafeMemory::GetInt("time"), time);

  Send(WindowEvent::Type::KeyDown, Key::Escape);
  ASSERT_TRUE(harness.StepUntil([this] { return !Menu().open && MenuStill(); }, 120));
  harness.Step(30);
  EXPECT_LT(SafeMemory::GetInt("time"), time);
}

TEST_F(WindowShortcutsTest, LosingFocusOpensTheMenuButNeverClosesIt) {
  Send(WindowEvent::Type::KeyDown, Key::Other);
  EXPECT_FALSE(Menu().menuToggles || Menu().open);

  Send(WindowEvent::Type::FocusLost);
  ASSERT_TRUE(harness.StepUntil([this] { return Menu().open && MenuStill(); }, 120));
  Send(WindowEvent::Type::FocusGained);
  Send(WindowEvent::Type::FocusLost);
  harness.Step(30);
  EXPECT_TRUE(Menu().open);
}

TEST_F(WindowShortcutsTest, FocusLostWhileTheMenuClosesOpensItAgainOnceClosed) {
  Send(WindowEvent::Type::KeyDown, Key::Escape);
  ASSERT_TRUE(harness.StepUntil([this] { return Menu().open && MenuStill(); }, 120));
  Send(WindowEvent::Type::KeyDown, Key::Escape);
  ASSERT_TRUE(Menu().menuToggles);
  Send(WindowEvent::Type::FocusLost);
  EXPECT_TRUE(harness.StepUntil(
      [this] {
        shortcuts.AfterFrame(harness.engine());
        return Menu().open && MenuStill();
      },
      240));
}

TEST_F(WindowShortcutsTest, AGameThatStartsWhileTheWindowIsUnfocusedStartsPaused) {
  ASSERT_TRUE(ads.SendInterstitial(AdEvent::Loaded));
  Send(WindowEvent::Type::KeyDown, Key::Escape);
  ASSERT_TRUE(harness.StepUntil([this] { return Menu().open && MenuStill(); }, 120));
  const BoardController* oldBoard = &Board();
  ASSERT_TRUE(harness.ClickButton("RestartBtn"));
  const Interstitial& interstitial = *Loader().adManager->interstitial;
  ASSERT_TRUE(harness.StepUntil([&] { return interstitial.IsShown(); }, 120));
  // The player looks away while the advertisement shows, and the next game starts unseen.
  Send(WindowEvent::Type::FocusLost);
  harness.Step(30);
  ASSERT_TRUE(ads.SendInterstitial(AdEvent::Closed));
  const auto stepWithShortcuts = [this] {
    harness.Step();
    shortcuts.AfterFrame(harness.engine());
  };
  for (int i = 0; i < 120 && (!Game() || &Board() == oldBoard || Loader().loading); ++i) {
    stepWithShortcuts();
  }
  ASSERT_NE(&Board(), oldBoard);
  for (int i = 0; i < 45 * 60; ++i) stepWithShortcuts();
  EXPECT_TRUE(Menu().open);
  EXPECT_EQ(SafeMemory::GetInt("time"), 1200);
  // The new game's menu, open for the unfocused window, stays open when the focus returns.
  Send(WindowEvent::Type::FocusGained);
  harness.Step(30);
  EXPECT_TRUE(Menu().open);
}

TEST_F(WindowShortcutsTest, EscapeLeavesTheFinalScoreWhereItIs) {
  ASSERT_TRUE(harness.ClickButton("EndGameBtn"));
  ASSERT_TRUE(harness.ClickButton("EndGameBtn"));
  ASSERT_TRUE(harness.StepUntil([this] { return FinalScoreShown(); }, 600));
  Send(WindowEvent::Type::KeyDown, Key::Escape);
  harness.Step(60);
  EXPECT_TRUE(Menu().open);
  EXPECT_FALSE(Menu().menuToggles);
  EXPECT_FALSE(Tiles().activeTileObjects()[0][0]->GetComponent<BoxCollider2D>()->enabled());
}

// Ctrl+Q leaves a running game as the in-game menu's Main Menu does: given up, nothing paid.
TEST_F(WindowShortcutsTest, CtrlQQuitsARunningGameAsGivenUpWithoutPayout) {
  SafeMemory::SetInt("score", 4200);
  const std::int32_t balance = Currency::GetBalance();
  Send(WindowEvent::Type::KeyDown, Key::Q);  // a Q alone is no shortcut
  EXPECT_FALSE(harness.engine().input().quitRequested());
  CtrlQ();
  EXPECT_TRUE(harness.engine().input().quitRequested());
  ASSERT_EQ(Endings().size(), 1u);
  EXPECT_EQ(Endings()[0],
            (ProgressionEvent{ProgressionStatus::Fail, "Game", "TimeAttack", "Play", 4200}));
  EXPECT_EQ(Currency::GetBalance(), balance);
  services.PumpAll();
  EXPECT_TRUE(services.scoreReports.empty());
}

TEST_F(WindowShortcutsTest, CtrlQAfterTheEndReportsNothingMore) {
  ASSERT_TRUE(harness.ClickButton("EndGameBtn"));
  ASSERT_TRUE(harness.ClickButton("EndGameBtn"));
  ASSERT_TRUE(harness.StepUntil([this] { return FinalScoreShown(); }, 600));
  const auto events = analytics.events.size();
  CtrlQ();
  EXPECT_TRUE(harness.engine().input().quitRequested());
  EXPECT_EQ(analytics.events.size(), events);
  EXPECT_EQ(Endings().size(), 1u);
}

}  // namespace
}  // namespace vantrel::testing
