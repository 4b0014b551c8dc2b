/*
 * Drives the main menu through a test harness that presses buttons by name, queues window events
 * and steps frames. A test opens the menu, presses something, steps until a panel has gone or a
 * game exists, and then reads labels, scene objects, recorded events and the state of audio,
 * currency, loader and sign-in. The stepping between presses matters, because panels shrink and
 * grow over many frames and a press that comes during that time can be ignored. What the opening
 * menu itself reads, such as the muted preference or the outcome of the sign-in, has to be set
 * before OpenMenu.
 */
#include "app/window_shortcuts.h"
#include "economy/currency.h"
#include "menu_flow_fixture.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/button.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/renderers.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/ui_rect.h"
#include "shell/main_menu_settings_btn.h"
#include "shell/scaling_object_controller.h"
#include "shell/sub_panel_escape.h"

namespace vantrel::testing {
namespace {

// Escape is tried on the main panel first, with 60 frames for a wrong reaction to show, and then
// with the settings open, where it has to close them.
TEST_F(SceneFlowTest, EscapeClosesTheMenuSettingsAndDoesNothingOnTheMainPanel) {
  OpenMenu();
  harness.engine().input().Queue(EscapeKey());
  harness.Step(60);
  EXPECT_TRUE(MenuWaits());
  EXPECT_EQ(Loader().currentScene, "Menu");
  EXPECT_EQ(harness.Find("SettingsPanel"), nullptr);  // never shown

  ASSERT_TRUE(harness.ClickButton("MainMenuSettingsBtn"));
  // The settings are reached only after the main panel has shrunk away, which is when Find gives
  // null for it. The back button is looked up straight after and used without a null check, so
  // this wait has to come first.
  ASSERT_TRUE(harness.StepUntil([this] { return harness.Find("MainMenuPanel") == nullptr; }, 120));
  // The component is fetched while the settings are still shown and kept for the waits below,
  // since Find no longer gives the panel once it has closed.
  auto* back = harness.Find("SettingsBackBtn")->GetComponent<SettingsBackBtn>();
  harness.engine().input().Queue(EscapeKey());
  harness.Step();
  // One frame is enough for Escape to start the close. The flag belongs to the back button's own
  // component, so the key takes the same path as a press, and the flag drops again when the close
  // is done.
  EXPECT_TRUE(back->isClosing);
  ASSERT_TRUE(harness.StepUntil([back] { return !back->isClosing; }, 120));
  EXPECT_TRUE(MenuWaits());
  EXPECT_EQ(harness.Find("SettingsPanel"), nullptr);
  EXPECT_TRUE(Events<DesignEvent>().empty());
}

TEST_F(SceneFlowTest, QuitEndsTheProgramFromTheMenuAsCtrlQDoes) {
  OpenMenu();
  EXPECT_EQ(harness.LabelText("QuitBtn"), "Quit");
  ASSERT_TRUE(harness.ClickButton("QuitBtn"));
  EXPECT_TRUE(harness.engine().input().quitRequested());
  // No game was running, so quitting reports neither a start nor an ending.
  EXPECT_TRUE(Events<ProgressionEvent>().empty());
}

TEST_F(SceneFlowTest, CtrlQEndsTheProgramInTheMenu) {
  OpenMenu();
  WindowEvent key;
  key.type = WindowEvent::Type::KeyDown;
  key.key = Key::Q;
  key.modifiers.ctrl = true;
  harness.engine().input().Queue(key);
  harness.Step();
  // The harness step does not run the window shortcuts, so they are applied by hand. They come
  // after the step because that is what takes the queued key into the frame's input.
  WindowShortcuts().AfterFrame(harness.engine());
  EXPECT_TRUE(harness.engine().input().quitRequested());
}

TEST_F(SceneFlowTest, TheFrameRateButtonOfTheMenuSwitchesBetweenSixtyAndThirty) {
  OpenMenu();
  ASSERT_TRUE(harness.ClickButton("MainMenuSettingsBtn"));
  ASSERT_TRUE(harness.StepUntil([this] { return harness.Find("MainMenuPanel") == nullptr; }, 120));
  EXPECT_EQ(harness.LabelText("FPSBtn"), "60");
  ASSERT_TRUE(harness.ClickButton("FPSBtn"));
  EXPECT_EQ(harness.LabelText("FPSBtn"), "30");
  EXPECT_EQ(harness.engine().targetFrameRate(), 30);
  // Exactly one event also shows that opening the settings reports nothing; the event's id carries
  // the rate switched to, not the one left.
  ASSERT_EQ(Events<DesignEvent>().size(), 1u);
  EXPECT_EQ(Events<DesignEvent>()[0].eventId, "Button:FPS:30");
}

TEST_F(SceneFlowTest, TheLeaderboardsOpenOnceASignInUnderWaySucceeds) {
  OpenMenu();
  // The flags are forced after OpenMenu because the opening makes its own sign-in request, the
  // single one counted at the end. With a sign-in under way, the press is reported at once but the
  // screen has to wait.
  PlayServicesManager::authenicated = false;
  PlayServicesManager::isSigningIn = true;
  ASSERT_TRUE(harness.ClickButton("LeaderboardBtn"));
  ASSERT_EQ(Events<DesignEvent>().size(), 1u);
  EXPECT_EQ(Events<DesignEvent>()[0].eventId, "Button:Leaderboard:Open");
  harness.Step(30);
  EXPECT_TRUE(services.screensShown.empty());
  // Both flags change between two frames, so no frame sees a sign-in that has ended without
  // success.
  PlayServicesManager::authenicated = true;
  PlayServicesManager::isSigningIn = false;
  harness.Step();
  EXPECT_EQ(services.screensShown,
            std::vector<GameServicesScreen>{GameServicesScreen::Leaderboards});
  EXPECT_EQ(services.signInRequests, 1);  // the button starts none
}

TEST_F(SceneFlowTest, AfterAFailedSignInTheLeaderboardsStayShutAndTheAchievementsStillAsk) {
  // Set before OpenMenu, since the sign-in is requested as the menu opens.
  services.signInSucceeds = false;
  OpenMenu();
  ASSERT_FALSE(PlayServicesManager::authenicated);
  ASSERT_TRUE(harness.ClickButton("LeaderboardBtn"));
  harness.Step(10);
  EXPECT_TRUE(services.screensShown.empty());
  ASSERT_TRUE(harness.ClickButton("AchievementBtn"));
  // The list holds the achievements alone, so the earlier leaderboard press was dropped and not
  // kept for later.
  EXPECT_EQ(services.screensShown,
            std::vector<GameServicesScreen>{GameServicesScreen::Achievements});
  EXPECT_EQ(services.signInRequests, 1);
}

TEST_F(SceneFlowTest, TheMenuPlaysItsOwnMusicAndTheGameItsOwn) {
  OpenMenu();
  // At sixty frames a second, half a second is 30 frames; 31 goes one past the check.
  harness.Step(31);  // the half-second check has run in the menu
  // A reverse search from position 0 can match only at the start of the name, so a result of 0
  // means the name begins with this prefix.
  EXPECT_EQ(Audio().PlayingTrackName().rfind("MenuBGM", 0), 0u) << Audio().PlayingTrackName();
  EXPECT_EQ(Audio().currentMenuBGMIndex, 0);
  // Taken before the scene changes, so that this very track can still be asked afterwards whether
  // it stopped.
  const Sound* menuTrack = Audio().CurrentTrack("Menu");
  StartGame("TimeAttackBtn");
  EXPECT_FALSE(menuTrack->source->isPlaying());  // stopped as the menu was left
  EXPECT_EQ(Audio().PlayingTrackName().rfind("GameBGM", 0), 0u) << Audio().PlayingTrackName();
  OpenInGameMenu();
  const Sound* gameTrack = Audio().CurrentTrack("Game");
  ASSERT_TRUE(harness.ClickButton("MainMenuBtn"));
  StepUntilMenuWaits();
  harness.Step(31);
  EXPECT_FALSE(gameTrack->source->isPlaying());
  // The index goes from 0 to 1 over the two visits: the place in the list outlives the scene and
  // does not start over.
  EXPECT_EQ(Audio().currentMenuBGMIndex, 1);  // the next of the menu's list
  EXPECT_EQ(Audio().PlayingTrackName().rfind("MenuBGM", 0), 0u) << Audio().PlayingTrackName();
}

TEST_F(SceneFlowTest, TheMenuSoundButtonMutesForGoodAndTheGameOpensMuted) {
  OpenMenu();
  ASSERT_TRUE(harness.ClickButton("MainMenuSettingsBtn"));
  ASSERT_TRUE(harness.StepUntil([this] { return harness.Find("MainMenuPanel") == nullptr; }, 120));
  EXPECT_EQ(harness.LabelText("SoundBtn"), "ON");
  ASSERT_TRUE(harness.ClickButton("SoundBtn"));
  EXPECT_EQ(harness.LabelText("SoundBtn"), "OFF");
  EXPECT_TRUE(Audio().muted);
  EXPECT_TRUE(Audio().PlayingTrackName().empty());
  // The choice is written to the preferences as well as applied, which is what makes it last
  // beyond this run.
  EXPECT_EQ(preferences->GetInt("muted", 0), 1);
  EXPECT_EQ(Events<DesignEvent>().back(), DesignEvent{"Button:Sound:Mute"});
  ASSERT_TRUE(harness.ClickButton("SettingsBackBtn"));
  StepUntilMenuWaits();
  StartGame("LimitedTurnsBtn");
  EXPECT_EQ(harness.LabelText("MuteBtn"), "Unmute");
  // Sixty frames go well past the half-second check, so a track started late in the game would be
  // noticed.
  harness.Step(60);
  EXPECT_TRUE(Audio().PlayingTrackName().empty());
}

TEST_F(SceneFlowTest, LeavingTheMenuBeforeItsFirstTrackStopsNothing) {
  // Written before OpenMenu so that no track ever starts and the index keeps its value of -1,
  // which must not be used to look up a track.
  preferences->SetInt("muted", 1);
  OpenMenu();
  ASSERT_EQ(Audio().currentMenuBGMIndex, -1);  // muted from the start: no track yet
  // Held as an advertisement holds it: the load looks for the menu's current track.
  Audio().pausedBGM = true;
  StartGame("TimeAttackBtn");
  // The load lifts the hold even though there was no track to stop.
  EXPECT_FALSE(Audio().pausedBGM);
  EXPECT_EQ(Audio().currentMenuBGMIndex, -1);
  EXPECT_TRUE(Audio().PlayingTrackName().empty());
}

TEST_F(SceneFlowTest, AStoreAddedToTheMenuTakesItsButtonAndClosesOnEscape) {
  bool storeOpen = false;
  int closes = 0;
  // The callback fills in the store's place while the menu opens. Its listeners stay in the menu
  // after it returns and refer to the two locals above, which therefore have to outlive the
  // presses and steps below.
  OpenMenu([&](const MenuStorePlace& place) {
    EXPECT_EQ(place.scene.name(), "Menu");
    EXPECT_EQ(place.canvas.name(), "MenuCanvas");
    EXPECT_EQ(place.mainMenuPanel.sceneObject().name(), "MainMenuPanel");
    place.storeBtn.AddComponent<Image>();
    place.storeBtn.AddComponent<Button>()->onClick.AddListener([&] { storeOpen = true; });
    // An entry pairs a question, whether the panel is open, with the action that closes it. Escape
    // runs the action only when the answer is yes, so the second Escape below leaves the count at
    // 1.
    place.escape.subPanels.push_back({"store", [&] { return storeOpen; },
                                      [&] {
                                        storeOpen = false;
                                        ++closes;
                                      }});
  });
  EXPECT_EQ(harness.LabelText("StoreBtn"), std::nullopt);  // no placeholder caption
  ASSERT_TRUE(harness.ClickButton("StoreBtn"));
  EXPECT_TRUE(storeOpen);
  harness.engine().input().Queue(EscapeKey());
  harness.Step();
  EXPECT_FALSE(storeOpen);
  EXPECT_EQ(closes, 1);
  harness.engine().input().Queue(EscapeKey());
  harness.Step();
  EXPECT_EQ(closes, 1);  // nothing open: nothing closes
}

TEST_F(SceneFlowTest, TheTutorialButtonOpensTheTutorial) {
  OpenMenu();
  ASSERT_TRUE(harness.ClickButton("TutorialBtn"));
  ASSERT_TRUE(harness.StepUntil([this] { return Game().has_value(); }, 300));
  // The mode has to agree in three places: the mode manager, the loader and the reported start of
  // the game.
  EXPECT_EQ(GameModeManager::mode, GameMode::Tutorial);
  EXPECT_EQ(Loader().currentGameMode, GameMode::Tutorial);
  ASSERT_FALSE(Events<ProgressionEvent>().empty());
  EXPECT_EQ(Events<ProgressionEvent>().back().progression02, "Tutorial");
}

TEST_F(SceneFlowTest, AModeAndTheSettingsPressedTogetherDoNotLeaveTheMenuHalfWay) {
  OpenMenu();
  // The settings first: the mode pressed while the menu shrinks is ignored.
  ASSERT_TRUE(harness.ClickButton("MainMenuSettingsBtn"));
  harness.Step(5);
  // A true result says only that the click reached the button. The button may still ignore it, as
  // it does here five frames into the shrinking.
  ASSERT_TRUE(harness.ClickButton("TimeAttackBtn"));
  ASSERT_TRUE(harness.StepUntil([this] { return harness.Find("MainMenuPanel") == nullptr; }, 120));
  // The rain still plays and the background keeps its zero offset, so the ignored mode has left no
  // trace on the scene.
  EXPECT_TRUE(harness.Find("ScreenRain")->GetComponent<ParticleSystem>()->isPlaying());
  EXPECT_FLOAT_EQ(harness.Find("Background")->GetComponent<UiRect>()->offsetMax().x, 0.0f);
  ASSERT_TRUE(harness.ClickButton("SettingsBackBtn"));
  StepUntilMenuWaits();

  // A mode first: the settings pressed while the menu shrinks are ignored, the game opens.
  ASSERT_TRUE(harness.ClickButton("LimitedTurnsBtn"));
  harness.Step(5);
  ASSERT_TRUE(harness.ClickButton("MainMenuSettingsBtn"));
  ASSERT_TRUE(harness.StepUntil([this] { return Game().has_value(); }, 300));
  EXPECT_EQ(GameModeManager::mode, GameMode::LimitedTurns);
}

// What a player does with the store: open it, buy, read the result, step back out with Esc,
// and find the purchase in the next game.
TEST_F(SceneFlowTest, APowerUpBoughtInTheMenuStoreIsInTheNextGame) {
  Currency::ChangeBalance(40);
  OpenMenu();
  // Looks the panel up anew on every call, because Find gives null until the panel is shown; a
  // missing panel counts as not settled.
  const auto settled = [this](const char* panel) {
    return [this, panel] {
      const SceneObject* object = harness.Find(panel);
      return object != nullptr && object->GetComponent<ScalingObjectController>()->IsFullyShown();
    };
  };
  ASSERT_TRUE(harness.ClickButton("StoreBtn"));
  ASSERT_TRUE(harness.StepUntil(settled("StorePanel"), 120));
  harness.Step(15);
  EXPECT_EQ(harness.LabelText("StoreBalanceTxt"), "40");
  ASSERT_TRUE(harness.ClickButton("BuyBombBtn"));
  ASSERT_TRUE(harness.StepUntil(settled("InfoTab"), 120));
  EXPECT_EQ(harness.LabelText("InfoTabTxt"), "Purchase successful");
  // Behind the info tab the store panel is scaled to zero but can still be found, unlike a closed
  // panel, for which Find gives null.
  EXPECT_EQ(harness.Find("StorePanel")->transform().localScale().x, 0.0f);

  // Esc closes the info tab as its button would, and then the store.
  harness.engine().input().Queue(EscapeKey());
  // Waits for the tab to be gone and the store to be back at full size, so that the next Escape
  // meets the store and not the tab.
  ASSERT_TRUE(harness.StepUntil(
      [&] { return settled("StorePanel")() && harness.Find("InfoTab") == nullptr; }, 120));
  // The bomb costs 15: 40 - 15 = 25. The same 25 is still the balance once the next game has
  // started.
  EXPECT_EQ(harness.LabelText("StoreBalanceTxt"), "25");
  harness.engine().input().Queue(EscapeKey());
  StepUntilMenuWaits();
  EXPECT_EQ(harness.Find("StorePanel"), nullptr);

  StartGame("TimeAttackBtn");
  EXPECT_EQ(harness.LabelText("BombLeftTxt"), "1");
  EXPECT_EQ(Currency::GetBalance(), 25);
  std::vector<std::string> designEvents;
  for (const DesignEvent& event : Events<DesignEvent>()) designEvents.push_back(event.eventId);
  // Opening the store is the one design event of the whole visit; the purchase and both closes add
  // none.
  EXPECT_EQ(designEvents, std::vector<std::string>{"Button:Store:Open"});
}

// The menu's buttons that make it shrink take no press while it shrinks for another: the
// store and the settings never open together, and the store never opens on the way to a game.
TEST_F(SceneFlowTest, TheStoreAndTheOtherMenuButtonsPressedTogetherOpenOnlyOne) {
  OpenMenu();
  for (const char* second : {"MainMenuSettingsBtn", "TimeAttackBtn"}) {
    ASSERT_TRUE(harness.ClickButton("StoreBtn"));
    // Pressed with no step of the test in between, so the store's press has to block the second
    // button at once and not from the next frame on.
    ASSERT_TRUE(harness.ClickButton(second)) << second;
    ASSERT_TRUE(harness.StepUntil([this] { return harness.Find("BuyBombBtn") != nullptr; }, 120));
    // Sixty more frames give a second press that was wrongly taken the time to open its panel or
    // load a game.
    harness.Step(60);
    EXPECT_EQ(harness.Find("SettingsPanel"), nullptr) << second;
    EXPECT_EQ(harness.Find("MainMenuPanel"), nullptr) << second;
    EXPECT_EQ(Loader().currentScene, "Menu") << second;
    ASSERT_TRUE(harness.ClickButton("StoreBackBtn"));
    StepUntilMenuWaits();
  }

  // The order is now reversed: the store is the late press and has to be ignored, first behind the
  // settings and then behind a game mode.
  ASSERT_TRUE(harness.ClickButton("MainMenuSettingsBtn"));
  ASSERT_TRUE(harness.ClickButton("StoreBtn"));
  harness.Step(60);
  EXPECT_EQ(harness.Find("StorePanel"), nullptr);
  ASSERT_TRUE(harness.ClickButton("SettingsBackBtn"));
  StepUntilMenuWaits();

  ASSERT_TRUE(harness.ClickButton("LimitedTurnsBtn"));
  ASSERT_TRUE(harness.ClickButton("StoreBtn"));
  ASSERT_TRUE(harness.StepUntil([this] { return Game().has_value(); }, 300));
  // The store was pressed four times: the two rounds of the loop opened it, and the two ignored
  // presses must not be reported, which leaves 2.
  int opened = 0;
  for (const DesignEvent& event : Events<DesignEvent>())
    opened += event.eventId == "Button:Store:Open";
  EXPECT_EQ(opened, 2);
}

}  // namespace
}  // namespace vantrel::testing
