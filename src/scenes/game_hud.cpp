#include "scenes/game_hud.h"

#include <functional>
#include <string>
#include <utility>

#include "board/audio_manager.h"
#include "board/board_controller.h"
#include "board/effect_names.h"
#include "board/game_over_panel_controller.h"
#include "board/game_panel_controller.h"
#include "board/tile_view.h"
#include "economy/bomb.h"
#include "economy/flying_text.h"
#include "economy/overtime.h"
#include "economy/regenerate.h"
#include "economy/wrong_move.h"
#include "modes/end_game_btn.h"
#include "modes/game_mode_manager.h"
#include "modes/ready_start.h"
#include "modes/section_counter.h"
#include "modes/timer.h"
#include "modes/turn_counter.h"
#include "modes/tutorial_next_btn.h"
#include "platform/engine/button.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/screen_cover.h"
#include "platform/engine/ui_rect.h"
#include "scenes/player_settings_controls.h"
#include "scenes/sound_controls.h"
#include "scenes/tile_templates.h"
#include "scenes/ui_kit.h"
#include "shell/background_mover.h"
#include "shell/btn_highlight.h"
#include "shell/currency_text_controller.h"
#include "shell/end_card.h"
#include "shell/fps_btn.h"
#include "shell/in_game_settings_btn.h"
#include "shell/main_menu_btn.h"
#include "shell/menu_opener.h"
#include "shell/promoted_btn.h"
#include "shell/restart_btn.h"
#include "shell/scaling_object_controller.h"
#include "shell/sound_toggle_btn.h"
#include "shell/volume_setting.h"

namespace vantrel {
namespace {

using ui::ClickButton;
using ui::kBurgundy;
using ui::kButtonBlue;
using ui::kInk;
using ui::kPanel;
using ui::kPlaceholder;
using ui::kWidth;
using ui::Label;
using ui::Material;
using ui::Panel;
using ui::SoundingButton;
using ui::Ui;

// Canvas units, measured from the centre of the 1080 x 1920 layout. The camera puts the
// board's lower edge 288 units above the bottom and the queue's top 216 units below the top;
// the two bands around it hold the HUD.
constexpr float kTopBandY = 880.0f;
constexpr float kGiveUpRowY = -755.0f;
constexpr float kPowerUpRowY = -892.0f;
// The menu's buttons and the final score rest one screen width to the right; they slide to
// the centre and away to the left.
constexpr float kOffScreenRight = kWidth;

constexpr Color kButtonPressed{20, 60, 140, 255};
constexpr Color kButtonHover{60, 120, 230, 255};
// An armed power-up, and the square a bomb aims at.
constexpr Color kArmed{230, 140, 30, 255};
constexpr Color kBombAim{130, 50, 180, 255};
// Where the tutorial asks the player to act.
constexpr Color kTutorialGreen{40, 170, 70, 255};

ScalingObjectController* HudScaling(SceneObject& object) {
  auto* scaling = object.AddComponent<ScalingObjectController>();
  scaling->scaleUpOnStart = true;
  return scaling;
}

// The label materials the panels share.
struct HudLooks {
  std::shared_ptr<FontMaterial> white;
  std::shared_ptr<FontMaterial> red;
};

ModePanel BuildModePanel(SceneObject& canvas, const HudLooks& looks,
                         const GameHudServices& services) {
  ModePanel panel;
  const auto& white = looks.white;
  SceneObject* modes = Ui(canvas, "GameModeManager", {kWidth, 1920.0f});
  panel.gameModeManager = modes->AddComponent<GameModeManager>();
  GameModeManager* modeManager = panel.gameModeManager;
  modeManager->greenBorder.color = kTutorialGreen;
  modeManager->normalBorder.color = kActiveTileColor;
  // The tutorial's message over the board: its text fills the panel above the continue
  // button; both stay at scale 0 until the panel has opened. Closed, the panel has no
  // height, so it neither shows nor takes the pointer, and its scripts are ready from the
  // start.
  // Centred between the top band and the Give Up row, so that the tallest section's panel
  // (1500 high) leaves the Menu button and Give Up free.
  SceneObject* tutorialPanel = Ui(*modes, "TutorialPanel", {940.0f, 0.0f}, {0.0f, 60.0f});
  Panel(*tutorialPanel, kPanel, 0.06f);
  SceneObject* tutorialText = Ui(*tutorialPanel, "TutorialTxt", {-100.0f, -200.0f}, {0.0f, 65.0f});
  auto* tutorialTextRect = tutorialText->GetComponent<UiRect>();
  tutorialTextRect->anchorMin = {0.0f, 0.0f};
  tutorialTextRect->anchorMax = {1.0f, 1.0f};
  modeManager->TutorialTxt = Label(*tutorialText, "", 42.0f, white);
  modeManager->TutorialTxt->wrap = true;
  tutorialText->transform().SetLocalScale({0.0f, 0.0f, 1.0f});
  SceneObject* next = Ui(*tutorialPanel, "TutorialNextBtn", {380.0f, 110.0f}, {0.0f, 40.0f});
  auto* nextRect = next->GetComponent<UiRect>();
  nextRect->anchorMin = {0.5f, 0.0f};
  nextRect->anchorMax = {0.5f, 0.0f};
  nextRect->pivot = {0.5f, 0.0f};
  panel.tutorialNextBtn = next->AddComponent<TutorialNextBtn>();
  TutorialNextBtn* nextScript = panel.tutorialNextBtn;
  ClickButton(*next, "Continue", 46.0f, white,
              [nextScript] { nextScript->WrapContinueTutorial(); });
  next->transform().SetLocalScale({0.0f, 0.0f, 1.0f});
  nextScript->tutorialPanel = tutorialPanel;
  nextScript->gameModeManager = modeManager;
  modeManager->tutorialNextBtn = nextScript;
  modeManager->TutorialPanel = tutorialPanel;

  // The second child: the objective label with the trackers.
  panel.objectiveTxt = Ui(*modes, "ObjectiveTxt", {270.0f, 150.0f}, {395.0f, kTopBandY});
  Label(*panel.objectiveTxt, "", 42.0f, white);
  panel.timer = panel.objectiveTxt->AddComponent<Timer>();
  panel.turnCounter = panel.objectiveTxt->AddComponent<TurnCounter>();
  panel.sectionCounter = panel.objectiveTxt->AddComponent<SectionCounter>();
  panel.sectionCounter->gameModeManager = modeManager;
  for (ObjectiveTracker* tracker : {static_cast<ObjectiveTracker*>(panel.timer),
                                    static_cast<ObjectiveTracker*>(panel.turnCounter),
                                    static_cast<ObjectiveTracker*>(panel.sectionCounter)}) {
    tracker->SetEnabled(false);
    tracker->red = looks.red;
    tracker->gameServices = services.gameServices;
  }
  HudScaling(*panel.objectiveTxt);
  return panel;
}

// The HUD group, its objects in the loader's hand-over order.
GamePanel BuildGamePanel(SceneObject& canvas, MenuOpener& menu, const ModePanel& modes,
                         const HudLooks& looks, const GameHudServices& services) {
  GamePanel panel;
  const auto& white = looks.white;
  panel.scoreMaterial = Material({255, 255, 255, 255}, kInk, 0.08f);
  panel.comboRed = Material({255, 235, 235, 255}, {150, 0, 0, 255}, 0.1f);
  panel.comboRed->underlayOffset = {0.07f, -0.08f};
  SceneObject* group = Ui(canvas, "GamePanel", {kWidth, 1920.0f});
  panel.controller = group->AddComponent<GamePanelController>();

  // The top band from the left: menu, the music toggle (which widens to the right while
  // muted), score and objective.
  // The two pills of the band are one height.
  constexpr float kPillHeight = 110.0f;
  MenuOpener* opener = &menu;
  SceneObject* menuBtn = Ui(*group, "MenuBtn", {150.0f, kPillHeight}, {-455.0f, kTopBandY});
  ClickButton(*menuBtn, "Menu", 40.0f, white, [opener] { opener->ToggleMenuWrapper(); });
  menu.menuBtn = HudScaling(*menuBtn);

  SceneObject* muteBtn =
      Ui(*group, "MuteBtn", {MuteBtn::kLooks.onWidth, kPillHeight}, {-370.0f, kTopBandY});
  muteBtn->GetComponent<UiRect>()->pivot = {0.0f, 0.5f};
  auto* mute = muteBtn->AddComponent<MuteBtn>();
  mute->muteTxt = DressSoundToggle(*muteBtn, *mute, "MuteTxt", MuteBtn::kLooks.onText, 44.0f,
                                   services.analytics, [mute] { mute->MuteBtnAction(); });
  HudScaling(*muteBtn);

  SceneObject* scoreTxt = Ui(*group, "ScoreTxt", {260.0f, 150.0f}, {110.0f, kTopBandY});
  panel.scoreText = Label(*scoreTxt, "Score: \n0", 46.0f, panel.scoreMaterial);
  menu.scoreTxt = HudScaling(*scoreTxt);

  SceneObject* giveUp =
      Ui(*group, "EndGameBtn", {EndGameBtn::kNormalWidth, 110.0f}, {250.0f, kGiveUpRowY});
  Panel(*giveUp, kButtonBlue, 0.3f);
  const auto blueCaption = Material({255, 255, 255, 255}, {10, 30, 90, 255}, 0.08f);
  const auto redCaption = Material({255, 210, 210, 255}, {90, 0, 20, 255}, 0.08f);
  SceneObject* giveUpText = giveUp->CreateChild("EndGameTxt");
  panel.endGameBtn = giveUp->AddComponent<EndGameBtn>();
  EndGameBtn* endGame = panel.endGameBtn;
  panel.endGameTxt = Label(*giveUpText, "Give Up", 46.0f, blueCaption);
  endGame->endGameTxt = panel.endGameTxt;
  endGame->blue = blueCaption;
  endGame->red = redCaption;
  endGame->burgundyBorderPref.color = kBurgundy;
  endGame->blueBorderPref.color = kButtonBlue;
  endGame->menuOpener = opener;
  endGame->objectiveTxtTransform = modes.objectiveTxt;
  endGame->gameModeManager = modes.gameModeManager;
  giveUp->AddComponent<BtnHighlight>();
  SoundingButton(*giveUp)->onClick.AddListener([endGame] { endGame->EndGameBtnAction(); });
  menu.endGameBtn = HudScaling(*giveUp);

  SceneObject* currency = Ui(*group, "CurrencyTxt", {420.0f, 110.0f}, {-270.0f, kGiveUpRowY});
  SceneObject* currencyIcon = Ui(*currency, "CreditsTxt", {220.0f, 110.0f}, {-100.0f, 0.0f});
  Label(*currencyIcon, "Credits:", 40.0f, white);
  SceneObject* balance = Ui(*currency, "BalanceTxt", {200.0f, 110.0f}, {110.0f, 0.0f});
  panel.currency = currency->AddComponent<CurrencyTextController>();
  panel.currency->text = Label(*balance, "0", 46.0f, white);
  HudScaling(*currency);
  menu.currencyTextController = panel.currency;

  panel.controller->scalingObjects = {menuBtn, muteBtn, scoreTxt, modes.objectiveTxt,
                                      giveUp,  currency};
  return panel;
}

// The power-up buttons grow and shrink with the board. Each shows its name and, below it,
// how many are left; an armed one wears its highlighted colour.
PowerUpRow BuildPowerUpRow(SceneObject& canvas, GameModeManager* modes, const HudLooks& looks,
                           const GameHudServices& services) {
  PowerUpRow row;
  const auto& white = looks.white;
  const auto countMaterial = Material({255, 236, 150, 255}, kInk, 0.08f);
  const auto powerUpButton = [&](int slotIndex, const std::string& name, const std::string& caption,
                                 const std::string& countName) {
    SceneObject* slot = Ui(canvas, name, {240.0f, 110.0f},
                           {-393.0f + 262.0f * static_cast<float>(slotIndex), kPowerUpRowY});
    Panel(*slot, {255, 255, 255, 255}, 0.3f);
    Label(*Ui(*slot, name + "Txt", {240.0f, 60.0f}, {0.0f, 22.0f}), caption, 32.0f, white);
    TextLabel* count =
        Label(*Ui(*slot, countName, {240.0f, 50.0f}, {0.0f, -28.0f}), "0", 36.0f, countMaterial);
    slot->AddComponent<BtnHighlight>();
    auto* button = slot->AddComponent<Button>();
    ButtonColors colors;
    colors.normalColor = kButtonBlue;
    colors.highlightedColor = kArmed;
    colors.pressedColor = kButtonPressed;
    colors.selectedColor = kButtonHover;
    button->SetColors(colors);
    slot->transform().SetLocalScale(TileView::SPAWN_SIZE);
    row.transforms.push_back(slot);
    return std::pair{button, count};
  };
  const auto wire = [&](PowerUpScript& script, Button* button) {
    script.button = button;
    script.gameModeManager = modes;
    script.analytics = services.analytics;
  };
  {
    auto [button, count] = powerUpButton(0, "RegenBtn", "Regenerate", "RegenLeftTxt");
    row.regenerate = button->sceneObject().AddComponent<Regenerate>();
    row.regenerate->RegenLeftTxt = count;
    wire(*row.regenerate, button);
    Regenerate* script = row.regenerate;
    button->onClick.AddListener([script] { script->RegenerateBoard(); });
  }
  {
    auto [button, count] = powerUpButton(1, "OTBtn", "Overtime", "OTLeftTxt");
    row.overtime = button->sceneObject().AddComponent<Overtime>();
    row.overtime->OTLeftTxt = count;
    wire(*row.overtime, button);
    Overtime* script = row.overtime;
    button->onClick.AddListener([script] { script->AddAdditional(); });
  }
  {
    auto [button, count] = powerUpButton(2, "WMBtn", "Wrong Move", "WMLeftTxt");
    row.wrongMove = button->sceneObject().AddComponent<WrongMove>();
    row.wrongMove->WMLeftTxt = count;
    wire(*row.wrongMove, button);
    WrongMove* script = row.wrongMove;
    button->onClick.AddListener([script] { script->Activate(); });
  }
  {
    auto [button, count] = powerUpButton(3, "BombBtn", "Bomb", "BombLeftTxt");
    row.bomb = button->sceneObject().AddComponent<Bomb>();
    row.bomb->BombLeftTxt = count;
    row.bomb->normalBorder.color = kActiveTileColor;
    row.bomb->selectBorder.color = kBombAim;
    wire(*row.bomb, button);
    Bomb* script = row.bomb;
    button->onClick.AddListener([script] { script->PickAndExplode(); });
  }
  return row;
}

// What Overtime gave flies over the buttons to the objective's label.
void AddOvertimeGain(SceneObject& canvas, Overtime& overtime, SceneObject* objectiveTxt) {
  auto* gain = Ui(canvas, "PowerUpGain", {0.0f, 0.0f})->AddComponent<FlyingText>();
  gain->material = Material({255, 214, 90, 255}, kInk, 0.1f);
  gain->fontSize = 56.0f;
  overtime.gainText = gain;
  overtime.objectiveLabel = objectiveTxt;
}

// The ready countdown starts off screen to the left and slides through the centre.
ReadyStart* BuildReadyPanel(SceneObject& canvas, const HudLooks& looks) {
  SceneObject* readyPanel =
      Ui(canvas, "ReadyPanel", {600.0f, 300.0f}, {-(kWidth + 600.0f) / 2.0f, 80.0f});
  Panel(*readyPanel, kPanel, 0.2f);
  Label(*Ui(*readyPanel, "ReadyTxt", {600.0f, 300.0f}), "Ready?", 96.0f, looks.white);
  return readyPanel->AddComponent<ReadyStart>();
}

GameOverPanelController* BuildDeadBoardPanel(SceneObject& canvas, const HudLooks& looks) {
  SceneObject* deadBoard = Ui(canvas, "GameOverPanel", {860.0f, 320.0f}, {0.0f, 80.0f});
  Panel(*deadBoard, kPanel, 0.2f);
  Label(*Ui(*deadBoard, "GameOverTxt", {860.0f, 320.0f}), "No moves left!\nPlay on", 72.0f,
        looks.white);
  deadBoard->transform().SetLocalScale(TileView::SPAWN_SIZE);
  auto* controller = deadBoard->AddComponent<GameOverPanelController>();
  deadBoard->SetActive(false);
  return controller;
}

// The final score panel: how the game ended, the score, the mode's best, how the game went
// and the payout, from the top down; its card reaches down around the menu's buttons.
FinalScorePanel BuildFinalScorePanel(SceneObject& canvas, const HudLooks& looks,
                                     const GameHudServices& services) {
  FinalScorePanel panel;
  const auto& white = looks.white;
  SceneObject* scoreHolder =
      Ui(canvas, "ScoreEndHolder", {800.0f, 480.0f}, {kOffScreenRight, 500.0f});
  SceneObject* scoreEnd = Ui(*scoreHolder, "ScoreEnd", {820.0f, 1045.0f}, {0.0f, -277.5f});
  Panel(*scoreEnd, kPanel, 0.06f);
  // On the holder, which is always active: the card reads the best score as the game starts.
  auto* endCard = scoreHolder->AddComponent<EndCard>();
  endCard->titleTxt = Label(*Ui(*scoreEnd, "EndTitleTxt", {760.0f, 70.0f}, {0.0f, 475.0f}), "",
                            56.0f, Material({255, 214, 90, 255}, kInk, 0.08f));
  SceneObject* scoreEndTxt = Ui(*scoreEnd, "ScoreEndTxt", {800.0f, 170.0f}, {0.0f, 335.0f});
  endCard->scoreTxt = Label(*scoreEndTxt, "Score:\n0", 70.0f, white);
  endCard->bestTxt =
      Label(*Ui(*scoreEnd, "BestScoreTxt", {440.0f, 50.0f}, {-150.0f, 217.5f}), "", 40.0f, white);
  SceneObject* newBest = Ui(*scoreEnd, "NewBestTxt", {300.0f, 50.0f}, {220.0f, 217.5f});
  Label(*newBest, "New best!", 40.0f, Material({255, 214, 90, 255}, {120, 60, 0, 255}, 0.1f));
  endCard->newBestMark = newBest;
  SceneObject* belowBest = Ui(*scoreEnd, "EndFiguresHolder", {800.0f, 160.0f}, {0.0f, 117.5f});
  endCard->belowBest = belowBest;
  endCard->bestLineHeight = 55.0f;
  const auto figure = [&](const char* name, float x, float y) {
    return Label(*Ui(*belowBest, name, {390.0f, 44.0f}, {x, y}), "", 34.0f,
                 Material({215, 225, 245, 255}, kInk, 0.06f));
  };
  endCard->movesTxt = figure("MovesPlayedTxt", -200.0f, 45.0f);
  endCard->bestComboTxt = figure("BestComboTxt", 200.0f, 45.0f);
  endCard->tilesTxt = figure("TilesClearedTxt", -200.0f, 0.0f);
  endCard->timePlayedTxt = figure("TimePlayedTxt", 200.0f, 0.0f);
  endCard->creditsTxt = Label(*Ui(*belowBest, "CreditsPaidTxt", {760.0f, 50.0f}, {0.0f, -55.0f}),
                              "", 40.0f, Material({255, 236, 150, 255}, kInk, 0.08f));
  endCard->gameServices = services.gameServices;
  scoreEndTxt->SetActive(false);
  scoreEnd->SetActive(false);
  panel.endCard = endCard;
  panel.scoreEnd = scoreEnd;
  panel.scoreEndTxt = scoreEndTxt;
  return panel;
}

// The in-game menu: while the game runs a title over the buttons and a way back to the
// board; Restart, Settings and Main Menu; and what a pressed advertisement offers.
InGameMenuPanel BuildInGameMenuPanel(SceneObject& canvas, MenuOpener& menu,
                                     GamePanelController* gamePanel, const HudLooks& looks,
                                     const GameHudServices& services) {
  InGameMenuPanel panel;
  const auto& white = looks.white;
  MenuOpener* opener = &menu;
  SceneObject* menuPanel = Ui(canvas, "MenuPanel", {kWidth, 1920.0f});
  panel.panel = menuPanel;
  const auto button = [&](const std::string& name, float y) {
    SceneObject* holder = Ui(*menuPanel, name + "Holder", {600.0f, 150.0f}, {kOffScreenRight, y});
    return Ui(*holder, name, {600.0f, 150.0f});
  };
  SceneObject* pausedTitle = Ui(*menuPanel, "PausedTxt", {600.0f, 150.0f}, {0.0f, 540.0f});
  Label(*pausedTitle, "Paused", 96.0f, white);
  SceneObject* resume = button("ResumeBtn", 340.0f);
  ClickButton(*resume, "Resume", 56.0f, white, [opener] { opener->ToggleMenuWrapper(); });
  menu.pausedTitle = pausedTitle;
  menu.resumeBtn = resume;
  panel.restartBtn = button("RestartBtn", 160.0f);
  panel.settingsBtn = button("SettingsBtn", -20.0f);
  panel.mainMenuBtn = button("MainMenuBtn", -200.0f);
  // Restart and Main Menu end a running game as given up, which pays nothing; Give Up pays.
  SceneObject* forfeit = Ui(*menuPanel, "ForfeitTxt", {900.0f, 70.0f}, {0.0f, -330.0f});
  Label(*forfeit, "Leaving now forfeits this game's credits", 36.0f,
        Material({220, 226, 240, 255}, kInk, 0.06f));
  menu.forfeitTxt = forfeit;
  // A pressed advertisement's offer, shown below the buttons only with the menu it opened.
  SceneObject* promotedOffer = Ui(*menuPanel, "PromotedOffer", {900.0f, 300.0f}, {0.0f, -540.0f});
  SceneObject* promotedLine = Ui(*promotedOffer, "PromotedTxt", {900.0f, 80.0f}, {0.0f, 90.0f});
  TextLabel* promotedText = Label(*promotedLine, "", 44.0f, white);
  SceneObject* promoted = Ui(*promotedOffer, "PromotedBtn", {600.0f, 150.0f}, {0.0f, -40.0f});
  auto* promotedScript = promoted->AddComponent<PromotedBtn>();
  promotedScript->menuOpener = opener;
  promotedScript->promotedTxt = promotedText;
  promotedScript->offer = promotedOffer;
  ClickButton(*promoted, "Go there", 56.0f, white,
              [promotedScript] { promotedScript->PromotedBtnWrapper(); });
  promotedOffer->SetActive(false);
  menu.promotedOffer = promotedOffer;

  auto* restartScript = panel.restartBtn->AddComponent<RestartBtn>();
  restartScript->menuOpener = opener;
  restartScript->gamePanel = gamePanel;
  restartScript->analytics = services.analytics;
  ClickButton(*panel.restartBtn, "Restart", 56.0f, white,
              [restartScript] { restartScript->RestartBtnWrapper(); });

  panel.mainMenu = panel.mainMenuBtn->AddComponent<MainMenuBtn>();
  MainMenuBtn* mainMenuScript = panel.mainMenu;
  mainMenuScript->menuOpener = opener;
  mainMenuScript->hudController = gamePanel;
  mainMenuScript->analytics = services.analytics;
  promotedScript->mainMenuBtn = mainMenuScript;
  ClickButton(*panel.mainMenuBtn, "Main Menu", 56.0f, white,
              [mainMenuScript] { mainMenuScript->MainMenuBtnWrapper(); });
  return panel;
}

// The settings over the board, opened by the menu's Settings button: frame rate, the two
// volumes, the player's settings, back.
ScalingObjectController* BuildSettingsPanel(SceneObject& canvas, MenuOpener& menu,
                                            SceneObject& settings, const HudLooks& looks,
                                            const GameHudServices& services) {
  const auto& white = looks.white;
  MenuOpener* opener = &menu;
  SceneObject* settingsPanel = Ui(canvas, "SettingsPanel", {800.0f, 1300.0f}, {0.0f, 40.0f});
  Panel(*settingsPanel, kPanel, 0.1f);
  Label(*Ui(*settingsPanel, "SettingsTitleTxt", {800.0f, 150.0f}, {0.0f, 530.0f}), "Settings",
        72.0f, white);
  auto* settingsScaling = settingsPanel->AddComponent<ScalingObjectController>();
  settingsPanel->transform().SetLocalScale({0.0f, 0.0f, 0.0f});

  auto* settingsScript = settings.AddComponent<InGameSettingsBtn>();
  settingsScript->menuOpener = opener;
  settingsScript->settingsPanel = settingsScaling;
  ClickButton(settings, "Settings", 56.0f, white,
              [settingsScript] { settingsScript->InGameSettingsBtnAction(); });

  // The frame-rate button shows only the number; its caption says what the number is.
  Label(*Ui(*settingsPanel, "FPSCaptionTxt", {800.0f, 50.0f}, {0.0f, 440.0f}), "Frame rate", 40.0f,
        white);
  SceneObject* fps = Ui(*settingsPanel, "FPSBtn", {500.0f, 140.0f}, {0.0f, 340.0f});
  auto* fpsScript = fps->AddComponent<FPSBtn>();
  fpsScript->analytics = services.analytics;
  fpsScript->FPSText =
      ClickButton(*fps, "", 56.0f, white, [fpsScript] { fpsScript->FPSBtnAction(); }).caption;

  // The two volumes, a row each.
  AddVolumeRow(*settingsPanel, "MusicVolume", VolumeSetting::Kind::Music, 180.0f, white);
  AddVolumeRow(*settingsPanel, "EffectsVolume", VolumeSetting::Kind::Effects, 40.0f, white);
  AddPlayerSettings(*settingsPanel, -100.0f, 600.0f, services.preferences, white, {});

  SceneObject* back = Ui(*settingsPanel, "SettingsBackBtn", {500.0f, 140.0f}, {0.0f, -555.0f});
  auto* backScript = back->AddComponent<InGameSettingsBackBtn>();
  backScript->menuOpener = opener;
  backScript->settingsPanel = settingsScaling;
  ClickButton(*back, "Back", 56.0f, white,
              [backScript] { backScript->InGameSettingsBackBtnAction(); });
  settingsPanel->SetActive(false);
  return settingsScaling;
}

// The menu's background, drawn over the game as it leaves: it grows from the left edge
// until it covers the screen, and the menu opens behind it already in place. Its canvas
// takes the screen's shape, so that on a wide window it covers all of it too.
BackgroundMover* BuildCurtain(Scene& scene) {
  SceneObject* curtainCanvas = scene.CreateObject("CurtainCanvas");
  curtainCanvas->AddComponent<Canvas>();
  curtainCanvas->AddComponent<UiRect>()->size = {kWidth, 1920.0f};
  SceneObject* curtain = ui::Stretched(*curtainCanvas, "Background");
  auto* curtainRect = curtain->GetComponent<UiRect>();
  curtainRect->anchorMax = {0.0f, 1.0f};
  Panel(*curtain, ui::kMenuBackground, 0.0f);
  auto* curtainMover = curtain->AddComponent<BackgroundMover>();
  curtainMover->target = kWidth;
  curtainCanvas->AddComponent<ScreenCover>()->onFit = [curtainMover](Vector2 size) {
    curtainMover->target = size.x;
  };
  return curtainMover;
}

}  // namespace

GameHud BuildGameHud(Scene& scene, const GameHudServices& services) {
  GameHud hud;
  const HudLooks looks{Material({255, 255, 255, 255}, kInk, 0.08f),
                       Material({240, 70, 70, 255}, kInk, 0.08f)};

  SceneObject* canvas = scene.CreateObject("HUDCanvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<UiRect>()->size = {kWidth, 1920.0f};
  hud.canvas = canvas;
  MenuOpener* menu = canvas->AddComponent<MenuOpener>();
  menu->analytics = services.analytics;
  hud.menuOpener = menu;

  // The first two children keep their places: the scripts find the trackers and the HUD
  // group there.
  hud.modes = BuildModePanel(*canvas, looks, services);
  hud.panel = BuildGamePanel(*canvas, *menu, hud.modes, looks, services);
  GameModeManager* modes = hud.modes.gameModeManager;

  hud.powerUps = BuildPowerUpRow(*canvas, modes, looks, services);
  AddOvertimeGain(*canvas, *hud.powerUps.overtime, hud.modes.objectiveTxt);

  hud.readyStart = BuildReadyPanel(*canvas, looks);
  hud.readyStart->gameModeManager = modes;
  hud.readyStart->menuOpener = menu;
  hud.gameOverPanel = BuildDeadBoardPanel(*canvas, looks);

  hud.finalScore = BuildFinalScorePanel(*canvas, looks, services);
  hud.finalScore.endCard->menuOpener = menu;
  menu->endCard = hud.finalScore.endCard;

  hud.menu = BuildInGameMenuPanel(*canvas, *menu, hud.panel.controller, looks, services);
  hud.settingsPanel = BuildSettingsPanel(*canvas, *menu, *hud.menu.settingsBtn, looks, services);
  hud.menu.panel->SetActive(false);
  hud.menu.mainMenu->bgMover = BuildCurtain(scene);

  menu->menuPanel = hud.menu.panel;
  menu->gameModeManager = modes;
  hud.finalScore.endCard->gameModeManager = modes;
  menu->scoreEndTxt = hud.finalScore.scoreEndTxt;
  menu->readyStart = hud.readyStart;
  menu->scoreEnd = hud.finalScore.scoreEnd;
  menu->restartBtn = hud.menu.restartBtn;
  menu->mainMenuBtn = hud.menu.mainMenuBtn;
  menu->settingsBtn = hud.menu.settingsBtn;
  menu->settingsPanelController = hud.settingsPanel;
  menu->gameOverPanelController = hud.gameOverPanel;
  modes->endGameBtn = hud.panel.endGameBtn;
  hud.modes.tutorialNextBtn->endGameBtn = hud.panel.endGameBtn;
  modes->RegenLeftTxt = hud.powerUps.regenerate->RegenLeftTxt;
  modes->OTLeftTxt = hud.powerUps.overtime->OTLeftTxt;
  modes->WMLeftTxt = hud.powerUps.wrongMove->WMLeftTxt;
  modes->BombLeftTxt = hud.powerUps.bomb->BombLeftTxt;
  return hud;
}

}  // namespace vantrel
