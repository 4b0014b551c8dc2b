/*
 * Plays whole scene changes, from start scene to menu to game and back, and checks what must hold
 * across them. A test presses a button, steps frames until the loader reports the new scene, then
 * counts scenes, analytics events and service calls. The loader, the signing-in flag and the
 * current mode outlive a single scene, so the tests read them on both sides of a switch. The
 * parameterised suite repeats the mode button races with full and reduced motion.
 */
#include <string>

#include "board/tile_view.h"
#include "menu_flow_fixture.h"
#include "persistence/player_preferences.h"
#include "platform/engine/camera.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/ui_rect.h"
#include "shell/background_mover.h"
#include "shell/main_menu_settings_btn.h"
#include "shell/mode_btns.h"
#include "shell/scaling_object_controller.h"

namespace vantrel::testing {
namespace {

TEST_F(SceneFlowTest, TheFirstLoadOpensTheMenuAndSetsUpTheServicesOnceAfterIt) {
  ASSERT_TRUE(StartWithoutMode());
  // The start scene holds the three persistent objects.
  EXPECT_NE(harness.engine().scenes().FindWithTag("AudioManager"), nullptr);
  EXPECT_NE(Util::FindRootObjectByName(harness.engine().scenes(), "AdManager", kStartSceneName),
            nullptr);
  // Both counts are still zero here and become one after the menu has opened: the services are set
  // up after the first load, not at start.
  EXPECT_EQ(services.activateCount, 0);
  EXPECT_EQ(ads.initializeCount, 0);
  ASSERT_TRUE(harness.StepUntil([this] { return Loader().currentScene == "Menu"; }, 10));
  EXPECT_EQ(ActiveScene(), "Menu");
  EXPECT_EQ(services.activateCount, 1);
  EXPECT_EQ(ads.initializeCount, 1);
  EXPECT_EQ(services.signInRequests, 1);
  EXPECT_FALSE(Loader().loading);
  EXPECT_TRUE(Loader().gamePanelScales.empty());
  harness.Step(3);
  // The start scene stays loaded beside the content scene, so two is the resting count. A first
  // load has no old content scene to unload.
  EXPECT_EQ(SceneCount(), 2);  // nothing unloaded
  EXPECT_TRUE(
      Util::FindRootObjectByName(harness.engine().scenes(), "Main Camera", "Menu")->activeSelf());
  EXPECT_TRUE(Events<ProgressionEvent>().empty());
  EXPECT_TRUE(Events<ErrorEvent>().empty());
}

TEST_F(SceneFlowTest, TheFirstLoadWithAModeOpensThatGameAndTheServicesAfterIt) {
  Open(GameMode::LimitedTurns);
  EXPECT_EQ(ActiveScene(), "Game");
  EXPECT_EQ(Loader().currentGameMode, GameMode::LimitedTurns);
  EXPECT_EQ(GameModeManager::mode, GameMode::LimitedTurns);
  EXPECT_EQ(services.activateCount, 1);
  EXPECT_EQ(SceneCount(), 2);
  // The menu is skipped altogether when a first mode is given, not opened and then left.
  EXPECT_EQ(harness.Find("MainMenuPanel"), nullptr);
  EXPECT_EQ(ProgressionStarts(), 1);
}

TEST_F(SceneFlowTest, MenuToGameToMenuToGameHandsTheHudCollapsedScalesEachTime) {
  OpenMenu();
  StartGame("TimeAttackBtn");
  EXPECT_EQ(GameModeManager::mode, GameMode::TimeAttack);
  ASSERT_EQ(Loader().gamePanelScales.size(), 6u);
  // Coming from the menu there is no HUD to copy from, so the new one is handed zero scales and
  // grows in from nothing.
  for (const Vector3& scale : Loader().gamePanelScales)
    EXPECT_EQ(scale, (Vector3{0.0f, 0.0f, 0.0f}));
  EXPECT_EQ(HudScale("ScoreTxt"), TileView::ACTIVE_SIZE);  // grown in since
  EXPECT_EQ(SceneCount(), 2);

  OpenInGameMenu();
  ASSERT_TRUE(harness.ClickButton("MainMenuBtn"));
  ASSERT_TRUE(harness.StepUntil([this] { return Loader().currentScene == "Menu"; }, 300));
  // Left from a game: the scales the game's HUD had.
  ASSERT_EQ(Loader().gamePanelScales.size(), 6u);
  EXPECT_EQ(Loader().gamePanelScales[2], TileView::SPAWN_SIZE);  // minimised on the way out
  StepUntilMenuWaits();
  EXPECT_EQ(SceneCount(), 2);

  StartGame("LimitedTurnsBtn");
  EXPECT_EQ(GameModeManager::mode, GameMode::LimitedTurns);
  for (const Vector3& scale : Loader().gamePanelScales)
    EXPECT_EQ(scale, (Vector3{0.0f, 0.0f, 0.0f}));
  EXPECT_EQ(SceneCount(), 2);
  // A second visit to the menu and a second game must not set up the services or ask for a sign-in
  // again, while each game does report its own start.
  EXPECT_EQ(services.activateCount, 1);
  EXPECT_EQ(services.signInRequests, 1);
  EXPECT_EQ(ProgressionStarts(), 2);
}

TEST_F(SceneFlowTest, RestartKeepsTheModeAndTheHudScales) {
  Open(GameMode::LimitedTurns);
  StepUntilBoardWaits();
  OpenInGameMenu();
  // A restart loads a scene of the same name, so only the scene's address can tell the new
  // instance from the old one.
  const Scene* before = harness.engine().scenes().GetActiveScene();
  ASSERT_TRUE(harness.ClickButton("RestartBtn"));
  ASSERT_TRUE(harness.StepUntil(
      [&] { return harness.engine().scenes().GetActiveScene() != before && !Loader().loading; },
      300));
  EXPECT_EQ(ActiveScene(), "Game");
  EXPECT_EQ(GameModeManager::mode, GameMode::LimitedTurns);
  ASSERT_EQ(Loader().gamePanelScales.size(), 6u);
  // The HUD stood at full size: the new one starts there and does not animate.
  for (const Vector3& scale : Loader().gamePanelScales) EXPECT_EQ(scale, TileView::ACTIVE_SIZE);
  EXPECT_EQ(HudScale("MenuBtn"), TileView::ACTIVE_SIZE);
  harness.Step();
  EXPECT_EQ(SceneCount(), 2);
  EXPECT_EQ(ProgressionStarts(), 2);
}

TEST_F(SceneFlowTest, ASecondModeChosenDuringTheLeaveAnimationLoadsNothing) {
  OpenMenu();
  ASSERT_TRUE(harness.ClickButton("TimeAttackBtn"));
  // The menu is shrinking; a second button is pressed before it has gone.
  harness.Step(5);
  SceneObject* limited = harness.Find("LimitedTurnsBtn");
  // The handler is called directly, so the press arrives whatever size the shrinking button has by
  // now.
  limited->GetComponent<LimitedTurnsBtn>()->LimitedTurnsBtnWrapper();
  ASSERT_TRUE(harness.StepUntil([this] { return Game().has_value() && !Loader().loading; }, 300));
  // Two more seconds of frames, so that a second load started late would still show in the counts
  // below.
  harness.Step(120);
  EXPECT_EQ(GameModeManager::mode, GameMode::TimeAttack);
  EXPECT_EQ(ProgressionStarts(), 1);
  EXPECT_EQ(SceneCount(), 2);
}

// The mode buttons against the menu's own motion, with the rain and without it (reduced
// motion): the same answer either way, and nothing left half-way.
class ModePressRaceTest : public SceneFlowTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    SceneFlowTest::SetUp();
    // Set after the base set-up and before a test opens the menu, so the whole menu runs with the
    // chosen motion.
    PlayerPreferences::reducedMotion = GetParam();
  }
  TimeAttackBtn& TimeAttack() const {
    return *harness.Find("TimeAttackBtn")->GetComponent<TimeAttackBtn>();
  }
  const UiRect& Background() const { return *harness.Find("Background")->GetComponent<UiRect>(); }
  float BackgroundTarget() const {
    return harness.Find("Background")->GetComponent<BackgroundMover>()->target;
  }
  // Tells whether a mode press was ignored. At 60 frames a second, 120 frames are 2 s, longer than
  // the 1.5 s a full leave takes, so an accepted press would have moved the background, begun a
  // load or reported a game by then.
  bool MenuStaysWhole() {
    harness.Step(120);
    return Loader().currentScene == "Menu" && !Loader().loading && ProgressionStarts() == 0 &&
           Background().offsetMax().x == 0.0f;
  }
};

TEST_P(ModePressRaceTest, AModePressedWhileTheMenuGrowsInIsIgnored) {
  OpenMenu({}, false);
  // The press has to land in the middle of the growth: above 0.2 the panel is visibly on its way,
  // and the check below makes sure it has not reached full size yet.
  ASSERT_TRUE(harness.StepUntil(
      [this] {
        const SceneObject* panel = harness.Find("MainMenuPanel");
        return panel != nullptr && panel->transform().localScale().x > 0.2f;
      },
      120));
  ASSERT_LT(harness.Find("MainMenuPanel")->transform().localScale().x, 0.999f);
  TimeAttack().TimeAttackBtnWrapper();
  EXPECT_TRUE(MenuStaysWhole());
  EXPECT_TRUE(MenuWaits());
}

TEST_P(ModePressRaceTest, TheSettingsAndAModePressedAtOnceOpenTheSettingsOnly) {
  OpenMenu();
  harness.Find("MainMenuSettingsBtn")
      ->GetComponent<MainMenuSettingsBtn>()
      ->MainMenuSettingsBtnAction();
  // No frame runs between the two handlers, so this one has to be turned away by state the
  // settings button set at once, not by anything a later frame would do.
  TimeAttack().TimeAttackBtnWrapper();
  EXPECT_TRUE(MenuStaysWhole());
  const SceneObject* settings = harness.Find("SettingsPanel");
  ASSERT_NE(settings, nullptr);
  EXPECT_TRUE(settings->GetComponent<ScalingObjectController>()->IsFullyShown());
  // Going back must return the menu to its waiting state, which shows that the ignored press left
  // nothing behind to block it.
  ASSERT_TRUE(harness.ClickButton("SettingsBackBtn"));
  StepUntilMenuWaits();
}

TEST_P(ModePressRaceTest, ASecondModePressReplaysTheLeaveAndTheGameLoadsOnceAfterIt) {
  OpenMenu();
  TimeAttack().TimeAttackBtnWrapper();
  harness.Step(18);  // 0.3 s: the menu still shrinks
  // The second press comes while the first leave is still running. It starts the animation over,
  // but the mode chosen first is the one that loads.
  harness.Find("LimitedTurnsBtn")->GetComponent<LimitedTurnsBtn>()->LimitedTurnsBtnWrapper();
  ASSERT_TRUE(harness.StepUntil([this] { return Loader().loading; }, 300));
  // The leave had run its whole course when the load was asked for.
  EXPECT_FLOAT_EQ(Background().offsetMax().x, BackgroundTarget());
  // Exactly zero, not merely small: the shrink must have finished, although it was started twice.
  EXPECT_EQ(harness.Find("MainMenuPanel")->transform().localScale().x, 0.0f);
  ASSERT_TRUE(harness.StepUntil([this] { return Game().has_value() && !Loader().loading; }, 300));
  harness.Step(120);
  EXPECT_EQ(GameModeManager::mode, GameMode::TimeAttack);
  EXPECT_EQ(ProgressionStarts(), 1);
}

// Each race test runs twice; the parameter is the reduced motion setting, and the generator turns
// it into a readable suffix such as FullMotion.
INSTANTIATE_TEST_SUITE_P(BothMotions, ModePressRaceTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& motion) {
                           return std::string(motion.param ? "ReducedMotion" : "FullMotion");
                         });

TEST_F(SceneFlowTest, TheRainStopsAndTheBackgroundSlidesAwayBeforeTheGameLoads) {
  OpenMenu();
  auto* rain = harness.Find("ScreenRain")->GetComponent<ParticleSystem>();
  EXPECT_TRUE(rain->isPlaying());
  ASSERT_TRUE(harness.ClickButton("TimeAttackBtn"));
  EXPECT_FALSE(rain->isPlaying());
  const auto* background = harness.Find("Background")->GetComponent<UiRect>();
  // The menu shrinks for 0.5 s, then the background slides for 1 s; no load before.
  harness.Step(27);
  // 27 frames are 0.45 s, just short of the 0.5 s shrink, so the background has not moved yet.
  EXPECT_FALSE(Loader().loading);
  EXPECT_EQ(background->offsetMax().x, 0.0f);
  // Now 60 frames, or 1 s, have passed: the slide is about half done and the load still waits for
  // its end near 1.5 s.
  harness.Step(33);
  EXPECT_LT(background->offsetMax().x, 0.0f);
  EXPECT_FALSE(Loader().loading);
  ASSERT_TRUE(harness.StepUntil([this] { return Loader().loading; }, 60));
  EXPECT_FLOAT_EQ(background->offsetMax().x, -1080.0f);
}

TEST_F(SceneFlowTest, ASignInUnderWayHoldsTheSwitchUntilItEnds) {
  OpenMenu();
  // The flag is set by hand to stand for a sign-in that is still running; the load may finish, but
  // the switch has to wait for it.
  PlayServicesManager::isSigningIn = true;
  ASSERT_TRUE(harness.ClickButton("TimeAttackBtn"));
  // Three scenes means start, menu and the new game together: the game has loaded while the menu
  // has not been unloaded.
  ASSERT_TRUE(harness.StepUntil([this] { return SceneCount() == 3; }, 200));
  harness.Step(60);
  EXPECT_EQ(ActiveScene(), "Menu");  // loaded, not switched to
  EXPECT_TRUE(Loader().loading);
  PlayServicesManager::isSigningIn = false;
  harness.Step();
  EXPECT_EQ(ActiveScene(), "Game");
}

TEST_F(SceneFlowTest, ASignInThatNeverEndsHoldsTheSwitchForTenSecondsAtMost) {
  OpenMenu();
  PlayServicesManager::isSigningIn = true;
  ASSERT_TRUE(harness.ClickButton("TimeAttackBtn"));
  ASSERT_TRUE(harness.StepUntil([this] { return SceneCount() == 3; }, 200));
  // 9 s pass without a switch. The next wait allows 2 s more, so the switch must come between 9
  // and 11 s, on either side of the ten second limit.
  harness.Step(9 * 60);
  EXPECT_EQ(ActiveScene(), "Menu");
  ASSERT_TRUE(harness.StepUntil([this] { return ActiveScene() == "Game"; }, 2 * 60));
  // The flag is static and would otherwise still be set after this test.
  PlayServicesManager::isSigningIn = false;
}

TEST_F(SceneFlowTest, MainMenuFromAFinishedGameSendsOnlyTheAfterGameEvent) {
  Open(GameMode::LimitedTurns);
  StepUntilBoardWaits();
  ASSERT_TRUE(harness.ClickButton("EndGameBtn"));
  ASSERT_TRUE(harness.ClickButton("EndGameBtn"));
  ASSERT_TRUE(harness.StepUntil([this] { return FinalScoreShown(); }, 600));
  // Counted once the final score shows, so the events of the ending itself are included and the
  // menu button must add none to them.
  const std::size_t endings = Events<ProgressionEvent>().size();
  ASSERT_TRUE(harness.ClickButton("MainMenuBtn"));
  ASSERT_TRUE(harness.StepUntil([this] { return Loader().currentScene == "Menu"; }, 300));
  EXPECT_EQ(Events<ProgressionEvent>().size(), endings);
  ASSERT_EQ(Events<DesignEvent>().size(), 1u);
  EXPECT_EQ(Events<DesignEvent>()[0].eventId, "AfterGame:Button:MainMenu");
  StepUntilMenuWaits();
  // 15 frames are 0.25 s, a little more than the 0.2 s between two refreshes, so the label has
  // been written at least once.
  harness.Step(15);  // the balance label refreshes five times a second
  EXPECT_EQ(harness.LabelText("BalanceTxt"), std::to_string(Currency::GetBalance()));
}

TEST_F(SceneFlowTest, ASecondPressOnTheWayOutReportsTheGameOnce) {
  Open(GameMode::TimeAttack);
  StepUntilBoardWaits();
  OpenInGameMenu();
  ASSERT_TRUE(harness.ClickButton("MainMenuBtn"));
  harness.Step(2);
  // The results of these two clicks are deliberately not checked: whether or not a press lands on
  // the closing menu, the game must be reported once and the menu must be where it ends.
  harness.ClickButton("MainMenuBtn");
  harness.ClickButton("RestartBtn");
  ASSERT_TRUE(harness.StepUntil(
      [this] { return Loader().currentScene == "Menu" && !Loader().loading; }, 300));
  harness.Step(60);
  int failures = 0;
  // The comparison adds 1 for each failed game and 0 for other statuses.
  for (const auto& e : Events<ProgressionEvent>()) failures += e.status == ProgressionStatus::Fail;
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(ActiveScene(), "Menu");
}

TEST_F(SceneFlowTest, EscapeOrTheSettingsOnTheWayOutDoNotStopTheLeave) {
  Open(GameMode::LimitedTurns);
  StepUntilBoardWaits();
  OpenInGameMenu();
  ASSERT_TRUE(harness.ClickButton("MainMenuBtn"));
  harness.engine().input().Queue(EscapeKey());
  // Queued input is handled in a frame, so Escape takes effect here, before the settings are
  // pressed.
  harness.Step();
  harness.ClickButton("SettingsBtn");
  EXPECT_TRUE(Menu().open);
  ASSERT_TRUE(harness.StepUntil([this] { return Loader().currentScene == "Menu"; }, 300));
}

}  // namespace
}  // namespace vantrel::testing
