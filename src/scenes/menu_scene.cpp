#include <string>

#include "board/board_controller.h"
#include "board/tile_view.h"
#include "economy/flying_text.h"
#include "persistence/player_preferences.h"
#include "platform/engine/button.h"
#include "platform/engine/camera.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/ui_rect.h"
#include "scenes/digit_palette.h"
#include "scenes/game_scenes.h"
#include "scenes/menu_layout.h"
#include "scenes/player_settings_controls.h"
#include "scenes/sound_controls.h"
#include "scenes/store_panel.h"
#include "scenes/ui_kit.h"
#include "scenes/wide_panel.h"
#include "shell/background_mover.h"
#include "shell/currency_text_controller.h"
#include "shell/fps_btn.h"
#include "shell/game_services_btns.h"
#include "shell/main_menu_settings_btn.h"
#include "shell/mode_btns.h"
#include "shell/quit_btn.h"
#include "shell/rewarded_video.h"
#include "shell/scaling_object_controller.h"
#include "shell/sound_toggle_btn.h"
#include "shell/sub_panel_escape.h"
#include "shell/watch_rewarded_video_btn.h"

namespace vantrel {
namespace {

using ui::ClickButton;
using ui::Label;
using ui::Panel;
using ui::Ui;

// The title's row of tiles: a rising sequence in the board's own look.
constexpr float kTileSize = 104.0f;
// A step of 118 leaves a gap of 14 between tiles 104 wide.
constexpr float kTileStep = 118.0f;
constexpr Color kActiveTile{32, 78, 150, 255};
constexpr float kModeButtonWidth = 640.0f;
constexpr float kModeButtonHeight = 150.0f;
constexpr float kSmallButtonWidth = 320.0f;
constexpr float kSmallButtonHeight = 120.0f;

void AddTitle(SceneObject& panel) {
  const auto title = ui::Material({255, 255, 255, 255}, {32, 78, 150, 255}, 0.1f);
  Label(*Ui(panel, "TitleTxt", {ui::kWidth, 220.0f}, {0.0f, 640.0f}), "Vantrel", 180.0f, title);
  SceneObject* tiles = Ui(panel, "TitleTiles", {7 * kTileStep, kTileSize}, {0.0f, 450.0f});
  const auto digits = MakeDigitMaterials();
  for (int digit = 1; digit <= 7; ++digit) {
    const float x = (static_cast<float>(digit) - 4.0f) * kTileStep;
    SceneObject* tile =
        Ui(*tiles, "TitleTile" + std::to_string(digit), {kTileSize, kTileSize}, {x, 0.0f});
    Panel(*tile, kActiveTile, 0.18f);
    Label(*tile, std::to_string(digit), 72.0f, digits[static_cast<std::size_t>(digit)]);
  }
}

template <class Mode>
Mode* AddModeButton(SceneObject& panel, const std::string& name, const std::string& caption,
                    float y, const std::shared_ptr<FontMaterial>& text) {
  SceneObject* object = Ui(panel, name, {kModeButtonWidth, kModeButtonHeight}, {0.0f, y});
  // The button goes first: the script registers its click handler on it when created.
  ClickButton(*object, caption, 64.0f, text, nullptr);
  return object->AddComponent<Mode>();
}

// The menu's backdrop: the background that slides away to the left before a game opens,
// and the rain over it.
struct MenuBackdrop {
  BackgroundMover* bgMover = nullptr;
  ParticleSystem* rain = nullptr;
};

// The main menu's panel and the buttons that open what lies beside it.
struct MainMenuPanel {
  SceneObject* panel = nullptr;
  ScalingObjectController* scaling = nullptr;
  SceneObject* storeBtn = nullptr;
  SceneObject* settingsBtn = nullptr;
};

MenuBackdrop BuildBackdrop(SceneObject& canvas) {
  MenuBackdrop backdrop;
  // The background fills the screen and slides away to the left before a game opens.
  SceneObject* background = ui::Stretched(canvas, "Background");
  Image* backgroundImage = Panel(*background, ui::kMenuBackground, 0.0f);
  backgroundImage->raycastTarget = false;
  backdrop.bgMover = background->AddComponent<BackgroundMover>();
  backdrop.bgMover->target = -ui::kWidth;

  // Rain from just above the top edge, across the whole width and a little beyond, as the
  // drops slant to the left.
  SceneObject* rainObject =
      Ui(canvas, "ScreenRain", {ui::kWidth, 0.0f}, {120.0f, ui::kHeight / 2.0f + 40.0f});
  backdrop.rain = rainObject->AddComponent<ParticleSystem>(
      ParticleEffectSettings::ScreenRain(ui::kWidth + 240.0f), 7u);
  if (!PlayerPreferences::reducedMotion) backdrop.rain->Play();
  return backdrop;
}

// A rewarded video for credits, with what it pays.
void AddWatchButton(SceneObject& mainPanel, SceneObject& currency,
                    const std::shared_ptr<FontMaterial>& white) {
  SceneObject* watchBtn = Ui(mainPanel, "WatchRewardedVideoBtn", {560.0f, 110.0f}, {0.0f, -880.0f});
  auto* watch = watchBtn->AddComponent<WatchRewardedVideoBtn>();
  auto* reward = Ui(mainPanel, "RewardGain", {0.0f, 0.0f})->AddComponent<FlyingText>();
  reward->material = ui::Material({255, 214, 90, 255}, ui::kInk, 0.1f);
  watch->rewardText = reward;
  watch->balance = &currency;
  TextLabel* watchCaption = ClickButton(*watchBtn, "Watch a video", 38.0f, white, [watch] {
                              watch->WatchRewardedVideoAction();
                            }).caption;
  // The caption keeps to the left; the reward sits at the right.
  auto* caption = watchCaption->sceneObject().AddComponent<UiRect>();
  caption->size = {400.0f, 110.0f};
  caption->offset = {-70.0f, 0.0f};
  Label(*Ui(*watchBtn, "RewardTxt", {140.0f, 110.0f}, {200.0f, 0.0f}),
        "+" + std::to_string(RewardedVideo::REWARD_AMOUNT), 46.0f,
        ui::Material({255, 214, 90, 255}, ui::kInk, 0.06f));
}

// The title, the three modes, Quit, the store, the row of settings, leaderboard and
// achievements, the balance and the rewarded video. The store and the settings button are
// bound by their panels.
MainMenuPanel BuildMainPanel(SceneObject& canvas, const MenuBackdrop& backdrop,
                             const GameScenesSetup& setup,
                             const std::shared_ptr<FontMaterial>& white) {
  MainMenuPanel main;
  SceneObject* mainPanel = Ui(canvas, "MainMenuPanel", {ui::kWidth, ui::kHeight});
  main.panel = mainPanel;
  main.scaling = mainPanel->AddComponent<ScalingObjectController>();
  main.scaling->scaleUpOnStart = true;
  mainPanel->transform().SetLocalScale(TileView::SPAWN_SIZE);
  AddTitle(*mainPanel);

  ModeBtn* modes[] = {
      AddModeButton<TimeAttackBtn>(*mainPanel, "TimeAttackBtn", "Time Attack", 170.0f, white),
      AddModeButton<LimitedTurnsBtn>(*mainPanel, "LimitedTurnsBtn", "Limited Turns", -10.0f, white),
      AddModeButton<TutorialBtn>(*mainPanel, "TutorialBtn", "Tutorial", -190.0f, white),
  };
  for (ModeBtn* mode : modes) {
    mode->menuController = main.scaling;
    mode->bgMover = backdrop.bgMover;
    mode->rainController = backdrop.rain;
  }

  // Quit in the top right corner, out of the way of the modes.
  SceneObject* quitBtn = Ui(*mainPanel, "QuitBtn", {200.0f, 100.0f}, {420.0f, 880.0f});
  auto* quit = quitBtn->AddComponent<QuitBtn>();
  ClickButton(*quitBtn, "Quit", 40.0f, white, [quit] { quit->QuitBtnAction(); });
  quitBtn->GetComponent<Image>()->color = ui::kBurgundy;

  main.storeBtn =
      Ui(*mainPanel, "StoreBtn", {kModeButtonWidth, kModeButtonHeight}, {0.0f, -370.0f});

  const float rowY = -580.0f;
  main.settingsBtn = Ui(*mainPanel, "MainMenuSettingsBtn", {kSmallButtonWidth, kSmallButtonHeight},
                        {-340.0f, rowY});
  SceneObject* leaderboardBtn =
      Ui(*mainPanel, "LeaderboardBtn", {kSmallButtonWidth, kSmallButtonHeight}, {0.0f, rowY});
  SceneObject* achievementBtn =
      Ui(*mainPanel, "AchievementBtn", {kSmallButtonWidth, kSmallButtonHeight}, {340.0f, rowY});
  auto* leaderboard = leaderboardBtn->AddComponent<LeaderboardBtn>();
  leaderboard->analytics = setup.analytics;
  ClickButton(*leaderboardBtn, "Leaderboard", 36.0f, white,
              [leaderboard] { leaderboard->OpenLeaderboard(); });
  auto* achievements = achievementBtn->AddComponent<AchievementBtn>();
  ClickButton(*achievementBtn, "Achievements", 36.0f, white,
              [achievements] { achievements->OpenAchievements(); });

  SceneObject* currency = Ui(*mainPanel, "CurrencyTxt", {460.0f, 110.0f}, {0.0f, -760.0f});
  Label(*Ui(*currency, "CreditsTxt", {240.0f, 110.0f}, {-100.0f, 0.0f}), "Credits:", 44.0f, white);
  auto* balance = currency->AddComponent<CurrencyTextController>();
  balance->text =
      Label(*Ui(*currency, "BalanceTxt", {200.0f, 110.0f}, {90.0f, 0.0f}), "0", 50.0f, white);

  AddWatchButton(*mainPanel, *currency, white);
  return main;
}

// On a wide window the settings stand in two columns under their title: the sound at the
// left, the frame rate and the player's settings at the right.
void ArrangeSettingsForWideWindows(SceneObject& settingsPanel) {
  constexpr float kColumn = 425.0f;
  auto* wide = settingsPanel.AddComponent<WidePanel>();
  wide->landscapeSize = {1700.0f, 960.0f};
  wide->landscapePlaces = {
      {"SettingsTitleTxt", {0.0f, 395.0f}},   {"SoundCaptionTxt", {-kColumn, 270.0f}},
      {"SoundBtn", {-kColumn, 180.0f}},       {"MusicVolume", {-kColumn, 30.0f}},
      {"EffectsVolume", {-kColumn, -110.0f}}, {"FPSCaptionTxt", {kColumn, 270.0f}},
      {"FPSBtn", {kColumn, 170.0f}},          {"ReducedMotionBtn", {kColumn, 30.0f}},
      {"HintBtn", {kColumn, -95.0f}},         {"KeysHelpTxt", {kColumn, -242.5f}},
      {"SettingsBackBtn", {0.0f, -395.0f}},
  };
}

// Settings: music on or off, frame rate, the two volumes, the player's settings, back; the
// main menu's Settings button opens them, and Esc closes them once they have grown.
void BuildSettingsPanel(SceneObject& canvas, const MainMenuPanel& main, ParticleSystem& rain,
                        SubPanelEscape& escape, const GameScenesSetup& setup,
                        const std::shared_ptr<FontMaterial>& white) {
  SceneObject* settingsPanel = Ui(canvas, "SettingsPanel", {820.0f, 1420.0f}, {0.0f, 40.0f});
  Panel(*settingsPanel, ui::kPanel, 0.08f);
  settingsPanel->transform().SetLocalScale(TileView::SPAWN_SIZE);
  auto* settingsScaling = settingsPanel->AddComponent<ScalingObjectController>();
  Label(*Ui(*settingsPanel, "SettingsTitleTxt", {820.0f, 150.0f}, {0.0f, 610.0f}), "Settings",
        80.0f, white);
  Label(*Ui(*settingsPanel, "SoundCaptionTxt", {820.0f, 50.0f}, {0.0f, 500.0f}), "Music", 40.0f,
        white);
  SceneObject* sound =
      Ui(*settingsPanel, "SoundBtn", {SoundBtn::kLooks.onWidth, 120.0f}, {0.0f, 410.0f});
  auto* soundScript = sound->AddComponent<SoundBtn>();
  soundScript->soundTxt =
      DressSoundToggle(*sound, *soundScript, "SoundTxt", SoundBtn::kLooks.onText, 52.0f,
                       setup.analytics, [soundScript] { soundScript->SoundBtnAction(); });

  Label(*Ui(*settingsPanel, "FPSCaptionTxt", {820.0f, 50.0f}, {0.0f, 310.0f}), "Frame rate", 40.0f,
        white);
  SceneObject* fps = Ui(*settingsPanel, "FPSBtn", {500.0f, 130.0f}, {0.0f, 210.0f});
  auto* fpsScript = fps->AddComponent<FPSBtn>();
  fpsScript->analytics = setup.analytics;
  fpsScript->FPSText =
      ClickButton(*fps, "", 56.0f, white, [fpsScript] { fpsScript->FPSBtnAction(); }).caption;

  AddVolumeRow(*settingsPanel, "MusicVolume", VolumeSetting::Kind::Music, 50.0f, white);
  AddVolumeRow(*settingsPanel, "EffectsVolume", VolumeSetting::Kind::Effects, -90.0f, white);
  // The rain stops at once when motion is reduced, and falls again when it is not.
  ParticleSystem* rainEffect = &rain;
  AddPlayerSettings(
      *settingsPanel, -215.0f, 600.0f, setup.preferences, white,
      [rainEffect](bool reduced) { reduced ? rainEffect->Stop() : rainEffect->Play(); });

  SceneObject* back = Ui(*settingsPanel, "SettingsBackBtn", {500.0f, 130.0f}, {0.0f, -640.0f});
  auto* backScript = back->AddComponent<SettingsBackBtn>();
  backScript->mainMenuPanel = main.scaling;
  backScript->settingsPanel = settingsScaling;
  ClickButton(*back, "Back", 56.0f, white, [backScript] { backScript->SettingsBackBtnAction(); });
  settingsPanel->SetActive(false);
  ArrangeSettingsForWideWindows(*settingsPanel);

  auto* settingsScript = main.settingsBtn->AddComponent<MainMenuSettingsBtn>();
  settingsScript->mainMenuPanel = main.scaling;
  settingsScript->settingsPanel = settingsScaling;
  ClickButton(*main.settingsBtn, "Settings", 36.0f, white,
              [settingsScript] { settingsScript->MainMenuSettingsBtnAction(); });

  // Esc acts as the back button of the settings once they have grown; while the panels
  // change over, the transition finishes first.
  SceneObject* mainPanel = main.panel;
  escape.subPanels.push_back({"settings",
                              [settingsPanel, mainPanel] {
                                return settingsPanel->activeSelf() && !mainPanel->activeSelf();
                              },
                              [backScript] { backScript->SettingsBackBtnAction(); }});
}

}  // namespace

void BuildMenuScene(Scene& scene, const GameScenesSetup& setup) {
  SceneObject* cameraObject = scene.CreateObject("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->transform().SetLocalPosition({0.0f, 0.0f, -10.0f});
  auto* camera = cameraObject->AddComponent<Camera>();
  camera->backgroundColor = ui::kBackground;

  const auto white = ui::WhiteText();
  SceneObject* canvas = scene.CreateObject("MenuCanvas");
  // The menu keeps to the camera's part of the screen, below the banner when it shows.
  canvas->AddComponent<Canvas>()->worldCamera = camera;
  canvas->AddComponent<UiRect>()->size = {ui::kWidth, ui::kHeight};
  auto* escape = canvas->AddComponent<SubPanelEscape>();

  const MenuBackdrop backdrop = BuildBackdrop(*canvas);
  const MainMenuPanel main = BuildMainPanel(*canvas, backdrop, setup, white);
  BuildSettingsPanel(*canvas, main, *backdrop.rain, *escape, setup, white);

  AddMenuLayout(scene, *camera, *canvas, *main.panel, *backdrop.bgMover);

  const MenuStorePlace storePlace{scene, *canvas, *main.storeBtn, *main.scaling, *escape};
  if (setup.addStore) {
    setup.addStore(storePlace);
  } else {
    AddStoreToMenu(storePlace, setup.analytics);
  }
}

}  // namespace vantrel
