#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/board_controller.h"
#include "board/cascade_player.h"
#include "board/game_over_panel_controller.h"
#include "board/game_panel_controller.h"
#include "board/game_phase.h"
#include "board/score_display.h"
#include "board/tile_parts.h"
#include "board/tile_view.h"
#include "economy/bomb.h"
#include "economy/overtime.h"
#include "economy/regenerate.h"
#include "economy/wrong_move.h"
#include "modes/end_game_btn.h"
#include "modes/game_mode_manager.h"
#include "modes/interface_position.h"
#include "modes/ready_start.h"
#include "modes/timer.h"
#include "modes/turn_counter.h"
#include "modes/tutorial_next_btn.h"
#include "persistence/leaderboards.h"
#include "platform/engine/button.h"
#include "platform/engine/camera.h"
#include "platform/engine/collider.h"
#include "platform/engine/harness.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/renderers.h"
#include "platform/engine/ui_rect.h"
#include "platform/prefs/preferences.h"
#include "platform/services/analytics_recorder.h"
#include "platform/services/scripted_game_services_client.h"
#include "platform/services/temp_data_dir.h"
#include "process_state.h"
#include "rules/safe_memory.h"
#include "scenes/game_hud.h"
#include "scenes/game_scene_view.h"
#include "scenes/game_scenes.h"
#include "shell/currency_text_controller.h"
#include "shell/menu_opener.h"
#include "shell/scaling_object_controller.h"
#include "shell/scene_load_manager.h"
#include "test_storage.h"

namespace vantrel::testing {

// The game scene as the program builds it, with the handles the tests drive: the scripts
// that the program watches are those of its view; the rest are the test's own handles.
struct GameScene : GameSceneView {
  SceneObject* boardObject = nullptr;
  SceneObject* objective = nullptr;
  Timer* timer = nullptr;
  TurnCounter* turns = nullptr;
  EndGameBtn* giveUp = nullptr;
  TextLabel* giveUpText = nullptr;
  SceneObject* menuPanel = nullptr;
  SceneObject* restartBtn = nullptr;
  SceneObject* settingsBtn = nullptr;
  SceneObject* mainMenuBtn = nullptr;
  SceneObject* scoreEnd = nullptr;
  SceneObject* scoreEndTxt = nullptr;
  ScalingObjectController* settingsPanel = nullptr;
  ScalingObjectController* menuBtn = nullptr;
  TextLabel* currencyText = nullptr;
  // The trackers' warning look.
  std::shared_ptr<FontMaterial> red;

  static GameScene Of(const GameSceneParts& parts) {
    GameScene s;
    const GameHud& hud = parts.hud;
    s.board = parts.board;
    s.menu = hud.menuOpener;
    s.modes = hud.modes.gameModeManager;
    s.ready = hud.readyStart;
    s.deadBoard = hud.gameOverPanel;
    s.phase = parts.phase;
    s.tiles = parts.board->tileView;
    s.cascade = parts.board->cascadePlayer;
    s.score = parts.board->cascadePlayer->scoreDisplay;
    s.endGameButton = &hud.panel.endGameBtn->sceneObject();
    s.regenButton = &hud.powerUps.regenerate->sceneObject();
    s.overtimeButton = &hud.powerUps.overtime->sceneObject();
    s.wrongMoveButton = &hud.powerUps.wrongMove->sceneObject();
    s.bombButton = &hud.powerUps.bomb->sceneObject();
    s.continueButton = &hud.modes.tutorialNextBtn->sceneObject();
    s.boardObject = &parts.board->sceneObject();
    s.objective = hud.modes.objectiveTxt;
    s.timer = hud.modes.timer;
    s.turns = hud.modes.turnCounter;
    s.giveUp = hud.panel.endGameBtn;
    s.giveUpText = hud.panel.endGameTxt;
    s.menuPanel = hud.menu.panel;
    s.restartBtn = hud.menu.restartBtn;
    s.settingsBtn = hud.menu.settingsBtn;
    s.mainMenuBtn = hud.menu.mainMenuBtn;
    s.scoreEnd = hud.finalScore.scoreEnd;
    s.scoreEndTxt = hud.finalScore.scoreEndTxt;
    s.settingsPanel = hud.settingsPanel;
    s.menuBtn = hud.menuOpener->menuBtn;
    s.currencyText = hud.panel.currency->text;
    s.red = hud.modes.timer->red;
    return s;
  }
};

// A fresh store, economy and leaderboards, a start scene holding the loader with the mode
// of the test, and the game scene above it.
class GameSceneTest : public ::testing::Test {
 protected:
  static constexpr const char* kTimeAttackBoard = "TA-board-000000001";
  static constexpr const char* kLimitedTurnsBoard = "LT-board-000000002";
  static constexpr std::uint64_t kBoardSeed = 3;

  void SetUp() override { ResetProcessState(); }
  // Runs before the members below are destroyed. TimerTest and TurnCounterTest replace SetUp
  // without calling the one above, so this reset is what separates one of their tests from the
  // next.
  void TearDown() override { ResetProcessState(); }

  void StartGame(GameMode mode) {
    ASSERT_TRUE(OpenTestStorage(preferences, dir.path(), &analytics));
    Leaderboards::Configure(kTimeAttackBoard, kLimitedTurnsBoard);
    harness.Register("Start", [this, mode](Scene& scene) {
      SceneObject* loader = scene.CreateObject("SceneLoadManager");
      loader->SetTag("SceneLoadManager");
      auto* manager = loader->AddComponent<SceneLoadManager>();
      manager->currentGameMode = mode;
      manager->gamePanelScales = handedScales;
      // Only the loader's record is wanted here: the test opens the scenes itself.
      manager->firstScene.clear();
    });
    harness.Register("Game", [this](Scene& scene) {
      GameScenesSetup setup;
      setup.analytics = &analytics;
      setup.gameServices = &services;
      setup.preferences = preferences.get();
      s = GameScene::Of(BuildGameScene(scene, setup, kBoardSeed));
      if (sceneNamesTurnCounter) s.modes->tracker = s.turns;
    });
    ASSERT_TRUE(harness.Start({"Start", "Game"}));
  }

  // Steps through the ready countdown until the board is up.
  void StepPastCountdown() {
    ASSERT_TRUE(harness.StepUntil(
        [this] { return s.ready->ready && !s.ready->sceneObject().activeSelf(); }, 600));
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
  // Searches from the newest event back and returns null if there is none, so check the count
  // before dereferencing. The pointer refers into analytics.events, so read it before stepping
  // further.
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
