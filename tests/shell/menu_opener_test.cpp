/*
 * Checks how the in-game menu opens and closes over a running game, and what it holds still
 * meanwhile: countdown, clock, cascade and board. The tests press the same entry points as the
 * buttons, then step frames until the menu's toggle flag drops. Three layers of fixture build on
 * each other: a started game scene, helpers for the menu, and a menu already open with its
 * settings buttons looked up. Much of the checking is about presses that come at a bad moment,
 * which have to be dropped without disturbing the movement under way.
 */
#include <gtest/gtest.h>

#include <map>

#include "board/tile_view.h"
#include "modes/game_scene_fixture.h"
#include "shell/in_game_settings_btn.h"

namespace vantrel::testing {
namespace {

class MenuTest : public GameSceneTest {
 protected:
  bool Still() const { return !s.menu->menuToggles; }
  // Presses the menu button and steps until the movement is over. An ignored press leaves the flag
  // down, so this returns at once without failing; tests check `open` themselves.
  void Toggle() {
    s.menu->ToggleMenuWrapper();
    ASSERT_TRUE(harness.StepUntil([this] { return Still(); }, 240));
  }
  SceneObject& ReadyPanel() const { return s.ready->sceneObject(); }
  // True when both the image and the label are enabled, so a false result says that at least one
  // is off.
  bool ReadyPanelDrawn() const {
    return ReadyPanel().GetComponent<Image>()->enabled() &&
           ReadyPanel().GetComponentInChildren<TextLabel>(true)->enabled();
  }
  // One tile stands for the whole board: scale 1 is shown and 0 is hidden.
  float TileScale() const { return s.tiles->activeTileObjects()[3][3]->transform().localScale().x; }
};

TEST_F(MenuTest, HoldsTheBoardWhileOpenOrMoving) {
  StartGame(GameMode::LimitedTurns);
  struct Case {
    bool open;
    bool menuToggles;
    bool holds;
  };
  // Open and moving are set by hand in all four combinations; just closed and still lets the board
  // go. The board's own answer has to agree with the menu's.
  for (const Case& c : {Case{false, false, false}, Case{false, true, true}, Case{true, true, true},
                        Case{true, false, true}}) {
    s.menu->open = c.open;
    s.menu->menuToggles = c.menuToggles;
    EXPECT_EQ(s.menu->HoldsBoard(), c.holds) << "open " << c.open << ", toggles " << c.menuToggles;
    EXPECT_EQ(s.board->MenuHoldsBoard(), c.holds);
  }
  // Back to closed and still, so that the fixture doesn't end on a state that no real toggle
  // produced.
  s.menu->open = false;
  s.menu->menuToggles = false;
}

TEST_F(MenuTest, OpeningDuringTheCountdownHoldsItsSlideAndHidesThePanel) {
  StartGame(GameMode::TimeAttack);
  ASSERT_TRUE(harness.StepUntil([this] { return s.ready->slideTween.IsPlaying(); }, 60));
  // Lets the slide get a few frames under way, so that it is held in the middle and not at its
  // start.
  harness.Step(3);
  Toggle();
  EXPECT_TRUE(s.menu->open);
  EXPECT_TRUE(s.menuPanel->activeSelf());
  // Active but not playing means paused: the tween still exists and can go on from where it stood.
  // A killed one would fail here.
  EXPECT_TRUE(s.ready->slideTween.IsActive());
  EXPECT_FALSE(s.ready->slideTween.IsPlaying());
  EXPECT_EQ(ReadyPanel().transform().localScale().x, 0.0f);
  EXPECT_FALSE(ReadyPanelDrawn());
  const float heldAt = WorldX(ReadyPanel());
  // Three seconds, in which the panel must not move at all; hence the exact comparison.
  harness.Step(180);
  EXPECT_EQ(WorldX(ReadyPanel()), heldAt);
  EXPECT_FALSE(s.ready->ready);

  Toggle();
  EXPECT_FALSE(s.menu->open);
  EXPECT_FALSE(s.menuPanel->activeSelf());
  EXPECT_EQ(ReadyPanel().transform().localScale().x, 1.0f);
  EXPECT_TRUE(ReadyPanelDrawn());
  EXPECT_TRUE(s.ready->slideTween.IsPlaying());
  StepPastCountdown();
  EXPECT_TRUE(s.timer->playing);
}

TEST_F(MenuTest, CountdownWaitsStandStillWhileTheMenuIsOpen) {
  StartGame(GameMode::LimitedTurns);
  harness.Step(3);
  Toggle();
  harness.Step(120);
  // The slide's tween is created when the first wait is over, so an empty handle shows that the
  // wait is still held, although 120 frames have gone by.
  EXPECT_FALSE(s.ready->slideTween) << "the first wait must not have run on";
  Toggle();
  // The wait resumes with the time it had: 0.3 s in all, a few frames of which had run.
  int frames = 0;
  while (!s.ready->slideTween && frames < 60) {
    harness.Step();
    ++frames;
  }
  // The wait of 0.3 s is 18 frames, of which at least 3 ran before the press. More than 5 left
  // shows that it did not run on under the menu; fewer than 18 shows that it did not start afresh
  // on closing.
  EXPECT_GT(frames, 5);
  EXPECT_LT(frames, 18);
}

TEST_F(MenuTest, CountdownEndingWhileTheMenuIsOpenStartsTheClockOnClosing) {
  StartGame(GameMode::TimeAttack);
  ASSERT_TRUE(harness.StepUntil([this] { return s.ready->ready; }, 400));
  Toggle();
  EXPECT_FALSE(ReadyPanel().activeSelf());
  EXPECT_FALSE(s.timer->playing);
  harness.Step(60);
  // The clock must not have begun under the menu, so the stored time is still the initial one
  // after a second.
  EXPECT_EQ(SafeMemory::GetInt("time"), Timer::INITIAL_TIME);
  Toggle();
  EXPECT_TRUE(s.timer->playing);
  EXPECT_EQ(TileScale(), 1.0f);
}

TEST_F(MenuTest, OpenMenuHoldsTheBoardAndTheClockAndClosingResumesThem) {
  StartGame(GameMode::TimeAttack);
  StepPastCountdown();
  ASSERT_TRUE(s.timer->playing);
  StartOneStepCascade();
  // The handle is kept, so the checks before and after the menu look at the same sequence and not
  // at a new one started in its place.
  const SequenceHandle shaking = s.cascade->shakingSequence();
  ASSERT_TRUE(shaking.IsPlaying());
  Toggle();
  EXPECT_TRUE(s.menu->open);
  EXPECT_FALSE(shaking.IsPlaying());
  EXPECT_TRUE(shaking.IsActive());
  EXPECT_FALSE(s.timer->playing);
  EXPECT_EQ(TileScale(), 0.0f);
  for (SceneObject* button : {s.restartBtn, s.settingsBtn, s.mainMenuBtn}) {
    EXPECT_NEAR(WorldX(*button), 0.0f, 0.01f) << button->name();
  }
  const int time = SafeMemory::GetInt("time");
  harness.Step(60);
  // A running clock would have changed the time within these 60 frames.
  EXPECT_EQ(SafeMemory::GetInt("time"), time);

  Toggle();
  EXPECT_FALSE(s.menu->open);
  EXPECT_TRUE(shaking.IsPlaying());
  EXPECT_TRUE(s.timer->playing);
  EXPECT_EQ(TileScale(), 1.0f);
  EXPECT_FALSE(s.menuPanel->activeSelf());

  // The same for the fall of the step, held mid-way.
  ASSERT_TRUE(harness.StepUntil([this] { return s.cascade->fallingSequence().IsPlaying(); }, 300));
  const SequenceHandle falling = s.cascade->fallingSequence();
  Toggle();
  EXPECT_FALSE(falling.IsPlaying());
  EXPECT_TRUE(falling.IsActive());
  Toggle();
  EXPECT_TRUE(falling.IsPlaying());
  ASSERT_TRUE(StepUntilCascadeEnds());
}

TEST_F(MenuTest, PressesDuringAToggleAndAfterTheTimeIsUpAreIgnored) {
  StartGame(GameMode::TimeAttack);
  StepPastCountdown();
  // Called directly and not through Toggle(), which would wait the movement out; the second press
  // has to fall inside it.
  s.menu->ToggleMenuWrapper();
  const RoutineHandle first = s.menu->toggleMenuRoutine;
  harness.Step(2);
  s.menu->ToggleMenuWrapper();
  // The first routine still runs, so the second press neither stopped nor replaced it. That the
  // menu ends up open shows it was not queued as a close either.
  EXPECT_TRUE(first.IsRunning());
  ASSERT_TRUE(harness.StepUntil([this] { return Still(); }, 120));
  EXPECT_TRUE(s.menu->open);
  Toggle();
  // The clock is paused first, so that the time of 0 is met by the press and not by a running
  // clock.
  s.modes->TimerPauseSafe(true);
  SafeMemory::SetInt("time", 0);
  s.menu->ToggleMenuWrapper();
  EXPECT_FALSE(s.menu->menuToggles);
  EXPECT_FALSE(s.menu->open);
}

// Closing the menu on the way out would stop the leave half-way.
TEST_F(MenuTest, WhileTheGameIsLeftTheMenuButtonIsIgnored) {
  StartGame(GameMode::LimitedTurns);
  StepPastCountdown();
  Toggle();
  ASSERT_TRUE(s.menu->BeginLeaving());
  s.menu->ToggleMenuWrapper();
  // The flag is read straight after the press, before a frame runs, so the press was refused at
  // once; the frames that follow show that nothing was put off until later.
  EXPECT_FALSE(s.menu->menuToggles);
  harness.Step(60);
  EXPECT_TRUE(s.menu->open);
}

// The menu button shrinks away with the finale, but for a moment it can still be pressed.
TEST_F(MenuTest, AfterTheFinaleTheMenuButtonNoLongerClosesTheMenu) {
  StartGame(GameMode::LimitedTurns);
  StepPastCountdown();
  Toggle();
  // From here on the menu is fixed as it stands: open, with the tiles still hidden.
  ASSERT_TRUE(s.menu->EndGame());
  s.menu->ToggleMenuWrapper();
  EXPECT_FALSE(s.menu->menuToggles);
  harness.Step(60);
  EXPECT_TRUE(s.menu->open);
  EXPECT_TRUE(s.menuPanel->activeSelf());
  EXPECT_EQ(TileScale(), 0.0f);
}

TEST_F(MenuTest, OpeningWaitsForTheDeadBoardNoticeAndFocusLossOpensOnce) {
  StartGame(GameMode::LimitedTurns);
  StepPastCountdown();
  // While the notice shows, the opening has begun but waits: the toggle flag is up and the panel
  // is not yet active.
  s.deadBoard->isShowing = true;
  s.menu->OpenMenuWrapper();
  harness.Step(60);
  EXPECT_TRUE(s.menu->menuToggles);
  EXPECT_FALSE(s.menuPanel->activeSelf());
  // A second request during that wait. The menu must open once and stay open when the notice goes.
  s.menu->OpenMenuWrapper();
  s.deadBoard->isShowing = false;
  ASSERT_TRUE(harness.StepUntil([this] { return Still(); }, 120));
  EXPECT_TRUE(s.menu->open);
  s.menu->OpenMenuWrapper();
  EXPECT_FALSE(s.menu->menuToggles) << "an open menu stays open";
}

// When each moving object starts to move, in seconds after the slide began.
struct SlideCase {
  bool gameOver;
  // Keyed by object name. An object left out must not move at all, because the number of objects
  // that moved is compared with the size of this map.
  std::map<std::string, double> starts;
  double length;
};

class SlideTest : public MenuTest, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(SlideTest, ObjectsSlideInAtTheirOffsetsAndStopAtTheCentre) {
  StartGame(GameMode::LimitedTurns);
  StepPastCountdown();
  s.turns->gameOver = GetParam().gameOver;
  // The slide is run on its own, without the toggle that would show the panels, so they are
  // activated here. The score panel is shown in both cases; whether it moves then depends on
  // gameOver alone.
  s.menuPanel->SetActive(true);
  s.scoreEnd->SetActive(true);
  std::map<std::string, SceneObject*> objects = {{"ScoreEnd", s.scoreEnd},
                                                 {"RestartBtn", s.restartBtn},
                                                 {"SettingsBtn", s.settingsBtn},
                                                 {"MainMenuBtn", s.mainMenuBtn}};
  std::map<std::string, float> from;
  // Starting positions, to be compared exactly: an object at rest keeps the same value, so the
  // first difference is the start of its movement.
  for (const auto& [name, object] : objects) from[name] = WorldX(*object);
  const RoutineHandle slide =
      harness.engine().routines().Start(s.menu->SlideToCenterAnimation(), s.menu);
  std::map<std::string, double> started;
  double t = 0.0;
  // The limit keeps a slide that doesn't finish from hanging the test. The longer case lasts twice
  // SLIDE_DURATION, so that constant has to stay under a second.
  while (slide.IsRunning() && t < 2.0) {
    harness.Step();
    t += Engine::kTestStep;
    for (const auto& [name, object] : objects) {
      if (!started.contains(name) && WorldX(*object) != from[name]) started[name] = t;
    }
  }
  ASSERT_EQ(started.size(), GetParam().starts.size());
  for (const auto& [name, at] : GetParam().starts) {
    ASSERT_TRUE(started.contains(name)) << name;
    // Movement is seen at the end of a frame, so a start can show up to 2.5 steps late but not
    // early; the 1e-6 allows for rounding in the summed time.
    EXPECT_GE(started[name], at - 1e-6) << name;
    EXPECT_LE(started[name], at + 2.5 * Engine::kTestStep) << name;
    EXPECT_NEAR(WorldX(*objects[name]), 0.0f, 0.01f) << name;
  }
  EXPECT_GE(t, GetParam().length - 1e-6);
  EXPECT_LE(t, GetParam().length + 2.5 * Engine::kTestStep);
}

// Each object slides for d, so the length is the last start plus d: 3d/6 + d = 1.5d while playing,
// and d + d = 2d after the game is over, when the score panel goes first and pushes the buttons
// back.
constexpr double d = MenuOpener::SLIDE_DURATION;
INSTANTIATE_TEST_SUITE_P(Offsets, SlideTest,
                         ::testing::Values(SlideCase{false,
                                                     {{"RestartBtn", 0.0},
                                                      {"SettingsBtn", d / 6},
                                                      {"MainMenuBtn", 3 * d / 6}},
                                                     1.5 * d},
                                           SlideCase{true,
                                                     {{"ScoreEnd", 0.0},
                                                      {"RestartBtn", d / 6},
                                                      {"SettingsBtn", 3 * d / 6},
                                                      {"MainMenuBtn", d}},
                                                     2 * d}),
                         [](const ::testing::TestParamInfo<SlideCase>& slide) {
                           // Test names must be unique within the suite, so another case with the
                           // same gameOver value would need a different name here.
                           return slide.param.gameOver ? "GameOver" : "Playing";
                         });

TEST_F(MenuTest, SlidingOffPutsTheButtonsBackAtLocalZeroAndLeavesTheScorePanelOut) {
  StartGame(GameMode::LimitedTurns);
  StepPastCountdown();
  s.turns->gameOver = true;
  s.scoreEnd->SetActive(true);
  Toggle();
  ASSERT_NEAR(WorldX(*s.scoreEnd), 0.0f, 0.01f);
  // The heights are remembered because sliding off may reset the buttons' x but must leave their
  // place in the column.
  const float restartY = s.restartBtn->GetComponent<UiRect>()->offset.y;
  const float mainMenuY = s.mainMenuBtn->GetComponent<UiRect>()->offset.y;
  const RoutineHandle slide =
      harness.engine().routines().Start(s.menu->SlideOffScreenAnimation(), s.menu);
  ASSERT_TRUE(harness.StepUntil([&] { return !slide.IsRunning(); }, 60));
  for (SceneObject* button : {s.restartBtn, s.settingsBtn, s.mainMenuBtn}) {
    EXPECT_FLOAT_EQ(LocalX(*button), 0.0f) << button->name();
  }
  EXPECT_FLOAT_EQ(s.restartBtn->GetComponent<UiRect>()->offset.y, restartY);
  EXPECT_FLOAT_EQ(s.mainMenuBtn->GetComponent<UiRect>()->offset.y, mainMenuY);
  // Half its width beyond the menu's left edge: -(1080 + width) / 2 - 1080 in its holder,
  // which rests at 1080.
  const float beyond = -(1080.0f + s.scoreEnd->GetComponent<UiRect>()->rect().width) / 2.0f;
  EXPECT_NEAR(LocalX(*s.scoreEnd), beyond - 1080.0f, 0.01f);
  EXPECT_NEAR(WorldX(*s.scoreEnd), beyond, 0.01f);
}

class SettingsTest : public MenuTest {
 protected:
  // Leaves the menu open and still, so each test of this fixture starts from there, and a Toggle()
  // in it closes the menu.
  void SetUp() override {
    StartGame(GameMode::LimitedTurns);
    StepPastCountdown();
    settings = s.settingsBtn->GetComponent<InGameSettingsBtn>();
    // The settings panel isn't shown at this point, so the search has to reach a button on a
    // hidden panel.
    back = s.settingsPanel->sceneObject().GetComponentInChildren<InGameSettingsBackBtn>(true);
    ASSERT_NE(settings, nullptr);
    ASSERT_NE(back, nullptr);
    Toggle();
  }
  void OpenSettings() {
    settings->InGameSettingsBtnAction();
    ASSERT_TRUE(harness.StepUntil([this] { return !settings->isOpening; }, 120));
  }
  InGameSettingsBtn* settings = nullptr;
  InGameSettingsBackBtn* back = nullptr;
};

TEST_F(SettingsTest, SettingsReplaceTheMenuAndASecondClickIsIgnored) {
  settings->InGameSettingsBtnAction();
  EXPECT_TRUE(settings->isOpening);
  harness.Step(3);
  const std::size_t running = harness.engine().routines().RunningCount();
  settings->InGameSettingsBtnAction();
  // An unchanged count of running routines shows that the second click started nothing.
  EXPECT_EQ(harness.engine().routines().RunningCount(), running);
  ASSERT_TRUE(harness.StepUntil([this] { return !settings->isOpening; }, 120));
  EXPECT_FALSE(s.menuPanel->activeSelf());
  EXPECT_TRUE(s.settingsPanel->sceneObject().activeSelf());
  EXPECT_EQ(s.settingsPanel->transform().localScale(), TileView::ACTIVE_SIZE);
  // The menu counts as open behind the settings, which is what keeps the board held while they
  // show.
  EXPECT_TRUE(s.menu->open);
}

TEST_F(SettingsTest, BackReturnsToTheMenu) {
  OpenSettings();
  back->InGameSettingsBackBtnAction();
  ASSERT_TRUE(harness.StepUntil([this] { return !back->isClosing; }, 120));
  EXPECT_FALSE(s.settingsPanel->sceneObject().activeSelf());
  EXPECT_TRUE(s.menuPanel->activeSelf());
  EXPECT_NEAR(WorldX(*s.settingsBtn), 0.0f, 0.01f);
  EXPECT_TRUE(s.menu->open);
}

TEST_F(SettingsTest, TheMenuButtonClosesSettingsAndMenuInOneGo) {
  OpenSettings();
  Toggle();
  EXPECT_FALSE(s.menu->open);
  EXPECT_FALSE(s.settingsPanel->sceneObject().activeSelf());
  // Closing also returns the panel to its small size, so that the next opening can grow it from
  // there.
  EXPECT_EQ(s.settingsPanel->transform().localScale(), TileView::SPAWN_SIZE);
  EXPECT_FALSE(s.menuPanel->activeSelf());
  EXPECT_EQ(TileScale(), 1.0f);
}

TEST_F(SettingsTest, TheSettingsButtonsWaitForTheMenuToStandStill) {
  OpenSettings();
  s.menu->ToggleMenuWrapper();
  // Three frames put the press in the middle of the closing. The back button must refuse it, or
  // the menu panel would be brought back while the menu goes away.
  harness.Step(3);
  back->InGameSettingsBackBtnAction();
  EXPECT_FALSE(back->isClosing);
  ASSERT_TRUE(harness.StepUntil([this] { return Still(); }, 240));
  EXPECT_FALSE(s.menu->open);

  // The same while the menu opens, now with the settings button.
  s.menu->ToggleMenuWrapper();
  harness.Step(3);
  settings->InGameSettingsBtnAction();
  EXPECT_FALSE(settings->isOpening);
  ASSERT_TRUE(harness.StepUntil([this] { return Still(); }, 240));
  EXPECT_TRUE(s.menu->open);
  Toggle();
  EXPECT_FALSE(s.menu->open);
}

// A close in the middle would cut the switch off and leave the settings panel over the board.
TEST_F(SettingsTest, TheMenuButtonIsIgnoredWhileTheSettingsComeOrGo) {
  settings->InGameSettingsBtnAction();
  harness.Step(3);
  s.menu->ToggleMenuWrapper();
  // Refused while the settings come, and again below while they go; in both cases the change under
  // way has to reach its normal end.
  EXPECT_FALSE(s.menu->menuToggles);
  ASSERT_TRUE(harness.StepUntil([this] { return !settings->isOpening; }, 120));
  EXPECT_TRUE(s.menu->open);
  EXPECT_EQ(s.settingsPanel->transform().localScale(), TileView::ACTIVE_SIZE);

  back->InGameSettingsBackBtnAction();
  harness.Step(3);
  s.menu->ToggleMenuWrapper();
  EXPECT_FALSE(s.menu->menuToggles);
  ASSERT_TRUE(harness.StepUntil([this] { return !back->isClosing; }, 120));
  EXPECT_FALSE(s.settingsPanel->sceneObject().activeSelf());
  EXPECT_TRUE(s.menuPanel->activeSelf());

  // Once the panels stand still the button works again, so the refusals left nothing blocked.
  Toggle();
  EXPECT_FALSE(s.menu->open);
  EXPECT_FALSE(s.menuPanel->activeSelf());
  EXPECT_EQ(TileScale(), 1.0f);
}

}  // namespace
}  // namespace vantrel::testing
