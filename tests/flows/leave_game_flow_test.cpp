#include <functional>
#include <vector>

#include "app/window_shortcuts.h"
#include "flow_fixture.h"

namespace vantrel::testing {
namespace {

// Leaving a game through the menu's restart and main-menu buttons.
class LeaveGameFlowTest : public FlowTest {
 protected:
  // Anything that is not a Start counts as an ending, whether Complete or Fail.
  std::vector<ProgressionEvent> Endings() const {
    std::vector<ProgressionEvent> out;
    for (const ProgressionEvent& e : Events<ProgressionEvent>()) {
      if (e.status != ProgressionStatus::Start) out.push_back(e);
    }
    return out;
  }
  // Derived by subtraction, so each progression event is counted either here or in Endings, never
  // in both.
  int Starts() const {
    return static_cast<int>(Events<ProgressionEvent>().size() - Endings().size());
  }

  // Every frame goes through the watch and the window shortcuts, as in the program.
  void Step(int frames = 1) {
    // The watch and the shortcuts look at the frame the engine has just finished, so they run
    // after it. Waits that should notice the final score go through this Step, since stepping the
    // harness alone updates neither.
    for (int i = 0; i < frames; ++i) {
      harness.Step();
      watch.AfterFrame();
      shortcuts.AfterFrame(harness.engine());
    }
  }
  // The condition is tested before each frame and once more after the last, so one that already
  // holds costs no frame and one met by the very last frame still counts.
  bool StepUntil(const std::function<bool()>& condition, int frameLimit) {
    for (int i = 0; i < frameLimit; ++i) {
      if (condition()) return true;
      Step();
    }
    return condition();
  }
  void SendWindowEvent(WindowEvent::Type type) {
    WindowEvent event;
    event.type = type;
    harness.engine().input().Queue(event);
    Step();
  }
  // Open alone is also true while the menu is moving; menuToggles must have cleared before its
  // buttons are relied on.
  bool MenuStillOpen() const { return Menu().open && !Menu().menuToggles; }

  // A press and release on each named button, all within one frame.
  void ClickInOneFrame(const std::vector<const char*>& names) {
    for (const char* name : names) {
      const SceneObject* button = harness.Find(name);
      ASSERT_NE(button, nullptr) << name;
      const std::optional<Vector2> at = harness.ScreenPointOf(*button);
      ASSERT_TRUE(at.has_value()) << name;
      harness.PressScreen(*at);
      harness.ReleaseScreen(*at);
    }
    Step();
  }

  // Steps until the game has been left, for the main menu or for the next game (whose board
  // then waits), noting what the game being left showed.
  struct LeftGame {
    bool finalScoreShown = false;
    std::string finalScoreText;
  };
  LeftGame StepOutOfTheGame() {
    LeftGame left;
    // Kept only to compare addresses. It is not read through later, because the board goes away
    // with its scene.
    const BoardController* oldBoard = &Board();
    const bool arrived = StepUntil(
        [&] {
          // The label belongs to the game being left, so its text is copied on each frame in which
          // that game still stands; the last copy is what the player saw last. Game() is tested
          // before Board() is used.
          if (watch.finalScoreShown() && Game() && &Board() == oldBoard) {
            // The last the game being left showed.
            left.finalScoreShown = true;
            left.finalScoreText = Menu().scoreEndTxt->GetComponent<TextLabel>()->text;
          }
          // The order matters: during a load neither scene can be judged, without a game only the
          // main menu counts as arrival, and only after that may the board be asked for.
          if (Loader().loading) return false;
          if (!Game()) return Loader().currentScene == "Menu";
          return &Board() != oldBoard && BoardWaits();
        },
        1500);
    EXPECT_TRUE(arrived);
    return left;
  }
  static const char* FirstWayOut(const std::vector<const char*>& clicks) {
    for (const char* name : clicks) {
      // The string_view makes this compare characters; two plain char pointers would compare
      // addresses.
      if (name == std::string_view("RestartBtn") || name == std::string_view("MainMenuBtn")) {
        return name;
      }
    }
    return "";
  }
  // A restart plays a second game; the main menu none.
  static int StartsAfterLeavingBy(std::string_view button) {
    return button == "RestartBtn" ? 2 : 1;
  }

  WindowShortcuts shortcuts;
};

// The last cascade of a game is held under the menu when the game is left.
struct HeldEnding {
  // Also becomes the last part of the test's name, so it must be unique in its suite and use only
  // letters, digits and underscores.
  const char* name;
  GameMode mode;
  // Give up during the cascade; otherwise it is the cascade of the last turn.
  bool giveUp;
  // Open the menu by losing the window's focus; otherwise with the menu button.
  bool focusLoss;
  const char* leaveBy;
};

// Lets GoogleTest print the case's name in a failure message instead of the raw bytes of the
// struct.
void PrintTo(const HeldEnding& held, std::ostream* os) { *os << held.name; }

class HeldEndingTest : public LeaveGameFlowTest,
                       public ::testing::WithParamInterface<HeldEnding> {};

TEST_P(HeldEndingTest, TheGameIsReportedPaidAndShownBeforeItIsLeft) {
  const HeldEnding& c = GetParam();
  Open(c.mode);
  StepUntilBoardWaits();
  Load(MakeKnownBoard(true));
  SafeMemory::SetInt("score", 2500);
  if (!c.giveUp) SafeMemory::SetInt("turns", 1);
  const std::int32_t balance = Currency::GetBalance();
  Drag(2, 3, true, -1.0f, 6);
  ASSERT_TRUE(Board().isDestroying());
  if (c.giveUp) {
    ASSERT_TRUE(harness.ClickButton("EndGameBtn"));
    ASSERT_TRUE(harness.ClickButton("EndGameBtn"));
  }
  ASSERT_TRUE(Tracker().gameOver);
  if (c.focusLoss) {
    SendWindowEvent(WindowEvent::Type::FocusLost);
  } else {
    ASSERT_TRUE(harness.ClickButton("MenuBtn"));
  }
  ASSERT_TRUE(StepUntil([this] { return MenuStillOpen(); }, 240));
  Step(30);
  ASSERT_TRUE(Board().isDestroying());  // held by the menu
  ASSERT_TRUE(Endings().empty());

  // The click that leaves comes with the window's focus back (a next game started in an
  // unfocused window would open paused).
  if (c.focusLoss) SendWindowEvent(WindowEvent::Type::FocusGained);
  ASSERT_TRUE(harness.ClickButton(c.leaveBy));
  const LeftGame left = StepOutOfTheGame();

  ASSERT_EQ(Endings().size(), 1u);
  const ProgressionEvent ending = Endings()[0];
  EXPECT_EQ(ending.status, c.giveUp ? ProgressionStatus::Fail : ProgressionStatus::Complete);
  ASSERT_TRUE(ending.score.has_value());
  const std::int32_t score = *ending.score;
  EXPECT_EQ(score, 2500 + 30 + 60);  // both steps of the held cascade scored
  EXPECT_TRUE(left.finalScoreShown);
  EXPECT_EQ(left.finalScoreText, "Score:\n" + std::to_string(score));
  EXPECT_EQ(Currency::GetBalance(), balance + score / 1000 * 5);
  services.PumpAll();
  if (c.giveUp) {
    EXPECT_TRUE(services.scoreReports.empty());
  } else {
    ASSERT_EQ(services.scoreReports.size(), 1u);
    EXPECT_EQ(services.scoreReports[0].score, score);
  }
  EXPECT_EQ(Events<DesignEvent>(), (std::vector<DesignEvent>{{"AfterGame:Button:MainMenu"}}));
  EXPECT_EQ(Starts(), StartsAfterLeavingBy(c.leaveBy));
}

INSTANTIATE_TEST_SUITE_P(
    MenuOverTheLastCascade, HeldEndingTest,
    ::testing::Values(
        HeldEnding{"LastTurnMenuRestart", GameMode::LimitedTurns, false, false, "RestartBtn"},
        HeldEnding{"LastTurnMenuMainMenu", GameMode::LimitedTurns, false, false, "MainMenuBtn"},
        HeldEnding{"LastTurnFocusLostRestart", GameMode::LimitedTurns, false, true, "RestartBtn"},
        HeldEnding{"GiveUpMenuRestart", GameMode::TimeAttack, true, false, "RestartBtn"},
        HeldEnding{"GiveUpFocusLostMainMenu", GameMode::LimitedTurns, true, true, "MainMenuBtn"}),
    [](const ::testing::TestParamInfo<HeldEnding>& held) { return std::string(held.param.name); });

struct DoubleLeave {
  const char* name;
  std::vector<const char*> clicks;
};

void PrintTo(const DoubleLeave& leave, std::ostream* os) { *os << leave.name; }

class DoubleLeaveTest : public LeaveGameFlowTest,
                        public ::testing::WithParamInterface<DoubleLeave> {};

TEST_P(DoubleLeaveTest, ClicksInOneFrameLeaveTheGameOnce) {
  Open(GameMode::LimitedTurns);
  StepUntilBoardWaits();
  ASSERT_TRUE(harness.ClickButton("MenuBtn"));
  ASSERT_TRUE(StepUntil([this] { return MenuStillOpen(); }, 240));
  ClickInOneFrame(GetParam().clicks);
  StepOutOfTheGame();
  // Time for a second leave to show itself: it would appear as another ending or another start.
  Step(120);

  ASSERT_EQ(Endings().size(), 1u);
  EXPECT_EQ(Endings()[0].status, ProgressionStatus::Fail);
  // The first click decides. For RestartAndMainMenu that is the restart, so two starts are
  // expected although the main menu was clicked as well.
  EXPECT_EQ(Starts(), StartsAfterLeavingBy(GetParam().clicks.front()));
  // The game was still running when it was left, so the after-game event of the held endings must
  // not appear.
  EXPECT_TRUE(Events<DesignEvent>().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Doubles, DoubleLeaveTest,
    ::testing::Values(DoubleLeave{"RestartTwice", {"RestartBtn", "RestartBtn"}},
                      DoubleLeave{"MainMenuTwice", {"MainMenuBtn", "MainMenuBtn"}},
                      DoubleLeave{"RestartAndMainMenu", {"RestartBtn", "MainMenuBtn"}}),
    [](const ::testing::TestParamInfo<DoubleLeave>& leave) {
      return std::string(leave.param.name);
    });

// Clicks in the open menu, one right after the other, among them a way out.
struct ClicksAroundALeave {
  const char* name;
  std::vector<const char*> clicks;
};

void PrintTo(const ClicksAroundALeave& around, std::ostream* os) { *os << around.name; }

class ClicksAroundALeaveTest : public LeaveGameFlowTest,
                               public ::testing::WithParamInterface<ClicksAroundALeave> {};

TEST_P(ClicksAroundALeaveTest, TheGameIsLeftOnceWhateverElseIsPressed) {
  Open(GameMode::LimitedTurns);
  StepUntilBoardWaits();
  ASSERT_TRUE(harness.ClickButton("MenuBtn"));
  ASSERT_TRUE(StepUntil([this] { return MenuStillOpen(); }, 240));
  for (const char* name : GetParam().clicks) {
    // Whatever still takes the click; a button on its way out may not.
    harness.ClickButton(name);
  }
  StepOutOfTheGame();
  Step(60);

  ASSERT_EQ(Endings().size(), 1u);
  EXPECT_EQ(Endings()[0].status, ProgressionStatus::Fail);
  // Clicks that do not leave are skipped when the expected count is worked out:
  // SettingsThenRestart counts as a restart and expects 2 starts, MainMenuThenSettingsAndBack
  // expects 1.
  EXPECT_EQ(Starts(), StartsAfterLeavingBy(FirstWayOut(GetParam().clicks)));
}

INSTANTIATE_TEST_SUITE_P(
    InTheMenu, ClicksAroundALeaveTest,
    ::testing::Values(
        ClicksAroundALeave{"SettingsThenRestart", {"SettingsBtn", "RestartBtn"}},
        ClicksAroundALeave{"RestartThenSettings", {"RestartBtn", "SettingsBtn"}},
        ClicksAroundALeave{"MainMenuThenSettingsAndBack",
                           {"MainMenuBtn", "SettingsBtn", "SettingsBackBtn", "MainMenuBtn"}},
        ClicksAroundALeave{"RestartThenMenuButton", {"RestartBtn", "MenuBtn", "RestartBtn"}}),
    [](const ::testing::TestParamInfo<ClicksAroundALeave>& around) {
      return std::string(around.param.name);
    });

TEST_F(LeaveGameFlowTest, ARestartPressedAsTheMenuClosesIsDroppedAndTheNextOneLeaves) {
  Open(GameMode::LimitedTurns);
  StepUntilBoardWaits();
  ASSERT_TRUE(harness.ClickButton("MenuBtn"));
  ASSERT_TRUE(StepUntil([this] { return MenuStillOpen(); }, 240));
  // The second press on the same button starts closing the menu, and menuToggles is true from here
  // until it has closed.
  ASSERT_TRUE(harness.ClickButton("MenuBtn"));
  ASSERT_TRUE(Menu().menuToggles);
  // The restart button is still on its way out with the closing menu.
  ASSERT_TRUE(harness.ClickButton("RestartBtn"));
  ASSERT_TRUE(StepUntil([this] { return BoardWaits(); }, 240));
  Step(60);
  // Sixty frames after the board waits again, a restart that was merely delayed would have ended
  // this game and started another.
  EXPECT_TRUE(Endings().empty());
  EXPECT_EQ(Starts(), 1);

  // The dropped click must leave nothing behind that blocks the way out: the same button, pressed
  // in a fully open menu, now leaves at once and is reported once.
  ASSERT_TRUE(harness.ClickButton("MenuBtn"));
  ASSERT_TRUE(StepUntil([this] { return MenuStillOpen(); }, 240));
  ASSERT_TRUE(harness.ClickButton("RestartBtn"));
  StepOutOfTheGame();
  ASSERT_EQ(Endings().size(), 1u);
  EXPECT_EQ(Endings()[0].status, ProgressionStatus::Fail);
  EXPECT_EQ(Starts(), 2);
}

class FreshFiguresTest : public LeaveGameFlowTest,
                         public ::testing::WithParamInterface<const char*> {};

TEST_P(FreshFiguresTest, TheNextGameFiguresStartFresh) {
  Open(GameMode::LimitedTurns);
  StepUntilBoardWaits();
  Load(MakeKnownBoard(true));
  Drag(2, 3, true, -1.0f, 6);
  ASSERT_TRUE(StepUntil([this] { return BoardWaits(); }, 1200));
  ASSERT_EQ(watch.Summary().maxCombo, 2);
  ASSERT_EQ(watch.Summary().moves, 1);
  const std::uint64_t firstGameFrames = watch.Summary().frames;

  ASSERT_TRUE(harness.ClickButton("MenuBtn"));
  ASSERT_TRUE(StepUntil([this] { return MenuStillOpen(); }, 240));
  ASSERT_TRUE(harness.ClickButton(GetParam()));
  StepOutOfTheGame();
  if (!Game()) {
    // Back in the main menu: the next game starts from there.
    // Its buttons take presses once the menu has grown.
    ASSERT_TRUE(StepUntil(
        [this] {
          const SceneObject* panel = harness.Find("MainMenuPanel");
          return panel != nullptr && panel->transform().localScale().x > 0.999f;
        },
        600));
    ASSERT_TRUE(harness.ClickButton("LimitedTurnsBtn"));
    ASSERT_TRUE(StepUntil([this] { return Game() && BoardWaits(); }, 1200));
  }

  const GameSummary fresh = watch.Summary();
  EXPECT_EQ(fresh.maxCombo, 0);
  EXPECT_EQ(fresh.moves, 0);
  EXPECT_EQ(fresh.score, 0);
  EXPECT_EQ(fresh.creditsPaid, 0);
  EXPECT_LT(fresh.frames, firstGameFrames);
  EXPECT_TRUE(fresh.endedBy.empty());
}

// The button names serve both as the parameter to click and as the test name, so they have to
// remain valid in a test name.
INSTANTIATE_TEST_SUITE_P(AfterLeaving, FreshFiguresTest,
                         ::testing::Values("RestartBtn", "MainMenuBtn"),
                         [](const ::testing::TestParamInfo<const char*>& way) {
                           return std::string(way.param);
                         });

}  // namespace
}  // namespace vantrel::testing
