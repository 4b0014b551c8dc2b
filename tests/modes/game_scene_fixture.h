#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/board_controller.h"
#include "board/cascade_player.h"
#include "board/col_row_mover.h"
#include "board/game_over_panel_controller.h"
#include "board/game_panel_controller.h"
#include "board/ready_start.h"
#include "board/score_display.h"
#include "board/tile_parts.h"
#include "board/tile_view.h"
#include "modes/end_game_btn.h"
#include "modes/game_mode_manager.h"
#include "modes/timer.h"
#include "modes/turn_counter.h"
#include "persistence/leaderboards.h"
#include "platform/engine/button.h"
#include "platform/engine/camera.h"
#include "platform/engine/collider.h"
#include "platform/engine/harness.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/renderers.h"
#include "platform/prefs/preferences.h"
#include "platform/services/analytics_recorder.h"
#include "platform/services/scripted_game_services_client.h"
#include "platform/services/temp_data_dir.h"
#include "process_state.h"
#include "rules/safe_memory.h"
#include "scenes/game_scene_view.h"
#include "shell/currency_text_controller.h"
#include "shell/interface_position.h"
#include "shell/menu_opener.h"
#include "shell/scaling_object_controller.h"
#include "shell/scene_load_manager.h"
#include "test_storage.h"

namespace vantrel::testing {

// A small game scene with everything the game flow touches: a real board, the mode
// controller with both trackers on its objective label, the give-up button, the menu with
// its three buttons, the final score panel, the ready countdown and the dead-board panel.
// The menu buttons and the score panel rest off screen to the right (their holders sit at
// local x 1080); the menu's own rectangle is the whole 1080-wide canvas. The scripts that
// the program watches are those of its view; the rest are the test's own handles.
struct GameScene : GameSceneView {
  GameObject* boardObject = nullptr;
  GameObject* objective = nullptr;
  Timer* timer = nullptr;
  TurnCounter* turns = nullptr;
  EndGameBtn* giveUp = nullptr;
  TextLabel* giveUpText = nullptr;
  GameObject* menuPanel = nullptr;
  GameObject* restartBtn = nullptr;
  GameObject* settingsBtn = nullptr;
  GameObject* mainMenuBtn = nullptr;
  GameObject* scoreEnd = nullptr;
  GameObject* scoreEndTxt = nullptr;
  ScalingObjectController* settingsPanel = nullptr;
  ScalingObjectController* menuBtn = nullptr;
  TextLabel* currencyText = nullptr;
  std::shared_ptr<FontMaterial> red = std::make_shared<FontMaterial>();
  std::shared_ptr<FontMaterial> blue = std::make_shared<FontMaterial>();
};

inline GameObject* UiChild(GameObject& parent, const std::string& name, Vector2 size,
                           Vector2 at = {}) {
  GameObject* object = parent.CreateChild(name);
  auto* rect = object->AddComponent<RectTransform>();
  rect->sizeDelta = size;
  rect->anchoredPosition = at;
  return object;
}

inline TemplateRef LabelledTemplate(const std::string& name, bool activeTile) {
  auto tpl = std::make_shared<ObjectTemplate>();
  tpl->name = name;
  tpl->build = [activeTile](GameObject& root) {
    auto* parts = root.AddComponent<TileParts>();
    parts->label = root.CreateChild("Digit")->AddComponent<TextLabel>();
    if (!activeTile) return;
    parts->border = root.CreateChild("Border")->AddComponent<SpriteRenderer>();
    parts->burst = root.CreateChild("Explosion")
                       ->AddComponent<ParticleSystem>(ParticleEffectSettings::Burst());
    root.AddComponent<BoxCollider2D>();
    root.AddComponent<ColRowMover>();
  };
  return tpl;
}

inline void BuildGameScene(Scene& scene, GameScene& s) {
  GameObject* camera = scene.CreateObject("Main Camera");
  camera->SetTag("MainCamera");
  camera->AddComponent<Camera>()->orthographicSize = 10.0f;
  camera->transform().SetLocalPosition({3.0f, 6.0f, -10.0f});

  s.boardObject = scene.CreateObject("Board");
  s.board = s.boardObject->AddComponent<BoardController>();
  s.tiles = s.boardObject->AddComponent<TileView>();
  s.tiles->tileTemplate = LabelledTemplate("Tile", true);
  s.tiles->prophecyTileTemplate = LabelledTemplate("Prophecy Tile", false);
  s.tiles->ghostTileTemplate = LabelledTemplate("Ghost Tile", false);
  for (auto& material : s.tiles->tileMaterials) material = std::make_shared<FontMaterial>();
  s.board->tileView = s.tiles;
  s.board->boardSeed = 3;
  s.score = s.boardObject->AddComponent<ScoreDisplay>();
  s.score->comboRed = std::make_shared<FontMaterial>();
  s.score->defaultMaterial = std::make_shared<FontMaterial>();
  s.cascade = s.boardObject->AddComponent<CascadePlayer>();
  s.cascade->board = s.board;
  s.cascade->tileView = s.tiles;
  s.cascade->scoreDisplay = s.score;
  s.board->cascadePlayer = s.cascade;

  GameObject* canvas = scene.CreateObject("HUDCanvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<RectTransform>();
  s.menu = canvas->AddComponent<MenuOpener>();

  GameObject* modeObject = canvas->CreateChild("GameModeManager");
  s.modes = modeObject->AddComponent<GameModeManager>();
  modeObject->CreateChild("ModeInfo");
  s.objective = UiChild(*modeObject, "ObjectiveTxt", {300.0f, 150.0f}, {0.0f, 800.0f});
  s.objective->AddComponent<TextLabel>();
  s.timer = s.objective->AddComponent<Timer>();
  s.turns = s.objective->AddComponent<TurnCounter>();
  for (ObjectiveTracker* tracker :
       {static_cast<ObjectiveTracker*>(s.timer), static_cast<ObjectiveTracker*>(s.turns)}) {
    tracker->SetEnabled(false);
    tracker->bc = s.board;
    tracker->red = s.red;
  }

  GameObject* menuButton = UiChild(*canvas, "MenuBtn", {150.0f, 150.0f}, {-400.0f, 850.0f});
  menuButton->AddComponent<Image>();
  s.menuBtn = menuButton->AddComponent<ScalingObjectController>();
  GameObject* scoreTxt = UiChild(*canvas, "ScoreTxt", {300.0f, 100.0f}, {300.0f, 850.0f});
  scoreTxt->AddComponent<TextLabel>();
  GameObject* currency = UiChild(*canvas, "CurrencyTxt", {200.0f, 100.0f}, {300.0f, 700.0f});
  s.currencyText = currency->AddComponent<TextLabel>();
  auto* currencyController = currency->AddComponent<CurrencyTextController>();
  currencyController->text = s.currencyText;

  GameObject* giveUp = UiChild(*canvas, "EndGameBtn", {335.0f, 120.0f}, {0.0f, -850.0f});
  giveUp->AddComponent<Image>();
  s.giveUp = giveUp->AddComponent<EndGameBtn>();
  s.endGameButton = giveUp;
  auto* giveUpScaling = giveUp->AddComponent<ScalingObjectController>();
  s.giveUpText = UiChild(*giveUp, "EndGameTxt", {335.0f, 120.0f})->AddComponent<TextLabel>();
  s.giveUpText->text = "Give Up";
  s.giveUp->bc = s.board;
  s.giveUp->endGameTxt = s.giveUpText;
  s.giveUp->red = s.red;
  s.giveUp->blue = s.blue;
  s.giveUp->burgundyBorderPref.color = {128, 0, 32, 255};
  s.giveUp->blueBorderPref.color = {0, 0, 255, 255};
  s.giveUp->menuOpener = s.menu;
  s.giveUp->objectiveTxtTransform = s.objective;
  s.giveUp->gameModeManager = s.modes;

  s.menuPanel = UiChild(*canvas, "MenuPanel", {1080.0f, 1920.0f});
  auto button = [&](const std::string& name, float y) {
    GameObject* holder = UiChild(*s.menuPanel, name + "Holder", {600.0f, 150.0f}, {1080.0f, y});
    return UiChild(*holder, name, {600.0f, 150.0f});
  };
  s.restartBtn = button("RestartBtn", 200.0f);
  s.settingsBtn = button("SettingsBtn", 0.0f);
  s.mainMenuBtn = button("MainMenuBtn", -200.0f);
  s.menuPanel->SetActive(false);

  GameObject* scoreHolder = UiChild(*canvas, "ScoreEndHolder", {800.0f, 300.0f}, {1080.0f, 500.0f});
  s.scoreEnd = UiChild(*scoreHolder, "ScoreEnd", {800.0f, 300.0f});
  s.scoreEndTxt = UiChild(*s.scoreEnd, "ScoreEndTxt", {800.0f, 300.0f});
  s.scoreEndTxt->AddComponent<TextLabel>();
  s.scoreEndTxt->SetActive(false);
  s.scoreEnd->SetActive(false);

  GameObject* settings = UiChild(*canvas, "SettingsPanel", {800.0f, 800.0f});
  settings->transform().SetLocalScale({0.0f, 0.0f, 0.0f});
  s.settingsPanel = settings->AddComponent<ScalingObjectController>();
  settings->SetActive(false);

  GameObject* readyPanel = UiChild(*canvas, "ReadyPanel", {600.0f, 300.0f}, {-840.0f, 0.0f});
  readyPanel->AddComponent<Image>();
  UiChild(*readyPanel, "ReadyTxt", {600.0f, 300.0f})->AddComponent<TextLabel>()->text = "Ready?";
  s.ready = readyPanel->AddComponent<ReadyStart>();

  GameObject* deadBoard = UiChild(*canvas, "GameOverPanel", {800.0f, 400.0f});
  deadBoard->transform().SetLocalScale(TileView::SPAWN_SIZE);
  s.deadBoard = deadBoard->AddComponent<GameOverPanelController>();
  deadBoard->SetActive(false);

  s.board->gameModeManager = s.modes;
  s.board->menuOpener = s.menu;
  s.cascade->gameModeManager = s.modes;
  s.cascade->menuOpener = s.menu;
  s.cascade->gameOverPanelController = s.deadBoard;
  s.score->scoreText = scoreTxt->GetComponent<TextLabel>();
  s.modes->boardController = s.board;
  s.modes->endGameBtn = s.giveUp;
  s.menu->boardController = s.board;
  s.menu->menuPanel = s.menuPanel;
  s.menu->gameModeManager = s.modes;
  s.menu->scoreEndTxt = s.scoreEndTxt;
  s.menu->readyStart = s.ready;
  s.menu->scoreEnd = s.scoreEnd;
  s.menu->restartBtn = s.restartBtn;
  s.menu->mainMenuBtn = s.mainMenuBtn;
  s.menu->settingsBtn = s.settingsBtn;
  s.menu->menuBtn = s.menuBtn;
  s.menu->scoreTxt = scoreTxt->AddComponent<ScalingObjectController>();
  s.menu->endGameBtn = giveUpScaling;
  s.menu->settingsPanelController = s.settingsPanel;
  s.menu->currencyTextController = currencyController;
  s.menu->gameOverPanelController = s.deadBoard;
  s.ready->gameModeManager = s.modes;
  s.ready->menuOpener = s.menu;
  s.ready->boardController = s.board;
}

// A fresh store, economy and leaderboards, a start scene holding the loader with the mode
// of the test, and the game scene above it.
class GameSceneTest : public ::testing::Test {
 protected:
  static constexpr const char* kTimeAttackBoard = "TA-board-000000001";
  static constexpr const char* kLimitedTurnsBoard = "LT-board-000000002";

  void SetUp() override { ResetProcessState(); }
  void TearDown() override { ResetProcessState(); }

  void StartGame(GameMode mode) {
    ASSERT_TRUE(OpenTestStorage(preferences, dir.path(), &analytics));
    Leaderboards::Configure(kTimeAttackBoard, kLimitedTurnsBoard);
    harness.Register("Start", [this, mode](Scene& scene) {
      GameObject* loader = scene.CreateObject("SceneLoadManager");
      loader->SetTag("SceneLoadManager");
      auto* manager = loader->AddComponent<SceneLoadManager>();
      manager->currentGameMode = mode;
      manager->gamePanelScales = handedScales;
      // Only the loader's record is wanted here: the test opens the scenes itself.
      manager->firstScene.clear();
    });
    harness.Register("Game", [this](Scene& scene) {
      BuildGameScene(scene, s);
      s.timer->gameServices = &services;
      s.turns->gameServices = &services;
      s.menu->analytics = &analytics;
      if (sceneNamesTurnCounter) s.modes->tracker = s.turns;
    });
    ASSERT_TRUE(harness.Start({"Start", "Game"}));
  }

  // Steps through the ready countdown until the board is up.
  void StepPastCountdown() {
    ASSERT_TRUE(harness.StepUntil(
        [this] { return s.ready->ready && !s.ready->gameObject().activeSelf(); }, 600));
  }

  // Starts a real cascade of one step as the Bomb starts one: three tiles of a board of nines,
  // refilled from a queue of fives, which completes nothing more. It scores at once.
  void StartOneStepCascade() {
    PlainBoard nines{};
    for (auto& column : nines) column.fill(9);
    PlainProphecy fives{};
    for (auto& column : fives) column.fill(5);
    ASSERT_TRUE(s.board->LoadTiles(nines, fives));
    s.board->SetEnableTileColliders(false);
    cascade = harness.engine().routines().Start(
        s.cascade->DestroyMatchedTiles({{3, 0}, {3, 1}, {3, 2}}, true), this);
    ASSERT_TRUE(s.board->isDestroying());
  }
  bool StepUntilCascadeEnds() {
    return harness.StepUntil([this] { return !s.board->isDestroying(); }, 600);
  }

  std::string ObjectiveText() const { return s.objective->GetComponent<TextLabel>()->text; }

  int ProgressionCount() const {
    int n = 0;
    for (const AnalyticsEvent& e : analytics.events)
      n += std::holds_alternative<ProgressionEvent>(e);
    return n;
  }
  const ProgressionEvent* LastProgression() const {
    for (auto it = analytics.events.rbegin(); it != analytics.events.rend(); ++it) {
      if (const auto* p = std::get_if<ProgressionEvent>(&*it)) return p;
    }
    return nullptr;
  }

  TempDataDir dir;
  std::unique_ptr<Preferences> preferences;
  AnalyticsRecorder analytics;
  ScriptedGameServicesClient services;
  std::vector<Vector3> handedScales;
  // The tracker the scene sets for a game without a mode.
  bool sceneNamesTurnCounter = false;
  Harness harness;
  GameScene s;
  RoutineHandle cascade;
};

}  // namespace vantrel::testing
