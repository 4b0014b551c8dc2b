/*
 * Feeds window events to a running time attack game and checks how the shortcuts turn them into
 * menu toggles and quits. Send queues an event, steps one frame and then lets the shortcuts look
 * at the engine, in that order. Plain harness steps do not run the shortcuts, so tests whose
 * reaction comes some frames later call AfterFrame in their own loops. The quit tests compare
 * progression events and the currency balance to tell a game given up on the way out from one
 * whose finale ran.
 */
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
    // The event is queued before the step so that this frame takes it in, and AfterFrame then sees
    // the result. Calling AfterFrame first would leave the reaction to a later call.
    harness.engine().input().Queue(event);
    harness.Step();
    shortcuts.AfterFrame(harness.engine());
  }
  bool MenuStill() const { return !Menu().menuToggles; }
  void CtrlQ() { Send(WindowEvent::Type::KeyDown, Key::Q, {false, true, false}); }
  // Every progression event that is not a Start counts as an ending. Events pile up over a test,
  // so a test with several games has to compare against an earlier count.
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
  // An open menu stops the clock: 60 steps leave the time unchanged. After closing, 30 steps are
  // enough to see it fall.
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
  // Losing focus a second time with the menu already open must not act as a toggle, which would
  // close it.
  Send(WindowEvent::Type::FocusGained);
  Send(WindowEvent::Type::FocusLost);
  harness.Step(30);
  EXPECT_TRUE(Menu().open);
}

TEST_F(WindowShortcutsTest, FocusLostWhileTheMenuClosesOpensItAgainOnceClosed) {
  Send(WindowEvent::Type::KeyDown, Key::Escape);
  ASSERT_TRUE(harness.StepUntil([this] { return Menu().open && MenuStill(); }, 120));
  Send(WindowEvent::Type::KeyDown, Key::Escape);
  // The focus has to be lost while the menu is still moving, so this state is asserted first.
  ASSERT_TRUE(Menu().menuToggles);
  Send(WindowEvent::Type::FocusLost);
  EXPECT_TRUE(harness.StepUntil(
      [this] {
        // The menu cannot open while it is closing, so the shortcuts must get a turn after every
        // step to open it once it has closed.
        shortcuts.AfterFrame(harness.engine());
        return Menu().open && MenuStill();
      },
      240));
}

TEST_F(WindowShortcutsTest, AGameThatStartsWhileTheWindowIsUnfocusedStartsPaused) {
  ASSERT_TRUE(ads.SendInterstitial(AdEvent::Loaded));
  Send(WindowEvent::Type::KeyDown, Key::Escape);
  ASSERT_TRUE(harness.StepUntil([this] { return Menu().open && MenuStill(); }, 120));
  // Kept to recognise the next game by its different board. The pointer is compared and not read
  // through, since its scene goes away on restart.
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
  // Game() is tested first because there may be no game between two scenes, and Board() needs one.
  // The loop ends when a new board exists and loading is over, or after 120 steps.
  for (int i = 0; i < 120 && (!Game() || &Board() == oldBoard || Loader().loading); ++i) {
    stepWithShortcuts();
  }
  ASSERT_NE(&Board(), oldBoard);
  // Runs 2700 frames, 45 seconds at 60 a second, so that a game that was not paused would show it
  // in its clock.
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
  // The final score keeps the menu open, so an Escape treated as a toggle would close it. The
  // disabled tile collider shows that the board has not become playable again either.
  EXPECT_TRUE(Menu().open);
  EXPECT_FALSE(Menu().menuToggles);
  EXPECT_FALSE(Tiles().activeTileObjects()[0][0]->GetComponent<BoxCollider>()->enabled());
}

// Ctrl+Q leaves a running game as the in-game menu's Main Menu does: given up, nothing paid.
TEST_F(WindowShortcutsTest, CtrlQQuitsARunningGameAsGivenUpWithoutPayout) {
  // A score of 4200 would pay 4200 / 1000 * 5 = 20 in a finale, so an unchanged balance proves
  // that no payout took place.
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
  // Pumps the services first, so that a score report still on its way would have arrived before
  // the list is checked.
  services.PumpAll();
  EXPECT_TRUE(services.scoreReports.empty());
}

// Closing the window is a way out like Ctrl+Q: a running game counts as given up.
TEST_F(WindowShortcutsTest, ClosingTheWindowLeavesARunningGameAsGivenUp) {
  SafeMemory::SetInt("score", 4200);
  const std::int32_t balance = Currency::GetBalance();
  Send(WindowEvent::Type::Quit);
  EXPECT_TRUE(harness.engine().input().quitRequested());
  ASSERT_EQ(Endings().size(), 1u);
  EXPECT_EQ(Endings()[0],
            (ProgressionEvent{ProgressionStatus::Fail, "Game", "TimeAttack", "Play", 4200}));
  EXPECT_EQ(Currency::GetBalance(), balance);
}

// An ending that waits for its cascade is not cut short by a quit: the cascade runs out
// unseen, the finale reports and pays, and only then does the program end.
TEST_F(WindowShortcutsTest, AQuitDuringAnEndingHeldByItsCascadeLetsTheFinaleRun) {
  for (const WindowEvent::Type way : {WindowEvent::Type::KeyDown, WindowEvent::Type::Quit}) {
    SCOPED_TRACE(way == WindowEvent::Type::Quit ? "window closed" : "Ctrl+Q");
    // Both ways out get a fresh game. The balance and the number of endings are taken after the
    // reload, so that the first pass does not count in the second.
    Loader().ReloadScene();
    ASSERT_TRUE(harness.StepUntil([this] { return !Loader().loading && Game().has_value(); }, 60));
    StepUntilBoardWaits();
    Load(MakeKnownBoard(true));
    const std::int32_t balance = Currency::GetBalance();
    const std::size_t endings = Endings().size();
    Drag(2, 3, true, -1.0f, 6);
    ASSERT_TRUE(Board().isDestroying());
    ASSERT_TRUE(harness.ClickButton("EndGameBtn"));
    ASSERT_TRUE(harness.ClickButton("EndGameBtn"));
    ASSERT_FALSE(Menu().finaleDone);
    Send(way, Key::Q, {false, true, false});
    // The quit is held back until the finale is done, so the shortcuts must run after each frame
    // for the request to come through. The limit of 600 frames keeps a lost quit from looping
    // forever.
    for (int frame = 0; frame < 600 && !harness.engine().input().quitRequested(); ++frame) {
      harness.Step();
      shortcuts.AfterFrame(harness.engine());
    }
    EXPECT_TRUE(harness.engine().input().quitRequested());
    EXPECT_TRUE(Menu().finaleDone);
    ASSERT_EQ(Endings().size(), endings + 1);
    EXPECT_EQ(Endings().back().status, ProgressionStatus::Fail);
    // The division is between integers, so only full thousands pay: 1999 points give 5 and 2000
    // give 10.
    EXPECT_EQ(Currency::GetBalance(), balance + SafeMemory::GetInt("score") / 1000 * 5);
    // Clears the request, or the second pass would find it already set and skip its loop.
    harness.engine().input().WithdrawQuit();
  }
}

TEST_F(WindowShortcutsTest, CtrlQAfterTheEndReportsNothingMore) {
  ASSERT_TRUE(harness.ClickButton("EndGameBtn"));
  ASSERT_TRUE(harness.ClickButton("EndGameBtn"));
  ASSERT_TRUE(harness.StepUntil([this] { return FinalScoreShown(); }, 600));
  // The ending has been reported by now, so the count of all events, not just endings, must stay
  // the same across the quit.
  const auto events = analytics.events.size();
  CtrlQ();
  EXPECT_TRUE(harness.engine().input().quitRequested());
  EXPECT_EQ(analytics.events.size(), events);
  EXPECT_EQ(Endings().size(), 1u);
}

}  // namespace
}  // namespace vantrel::testing
