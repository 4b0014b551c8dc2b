#pragma once

#include <optional>

#include "board/board_controller.h"
#include "board/tile_view.h"
#include "modes/ready_start.h"
#include "platform/engine/collider.h"
#include "platform/engine/harness.h"
#include "platform/prefs/preferences.h"
#include "platform/services/analytics_recorder.h"
#include "platform/services/scripted_game_services_client.h"
#include "quiet_game_services.h"
#include "scenes/game_scene_view.h"
#include "scenes/game_scenes.h"
#include "shell/menu_opener.h"

namespace vantrel {

// A Limited Turns game of the real scenes (board seed 3) with quiet services, started and
// stepped until its board waits for a move: the ground the game benchmarks time frames on.
class RunningGame {
 public:
  // Headless.
  RunningGame() { Start(); }
  // Drawn through `backend`, which must outlive the game.
  explicit RunningGame(RenderBackend& backend) : harness_(backend) { Start(); }

  Harness& harness() { return harness_; }
  GameSceneView View() const { return *FindGameScene(harness_.engine().scenes()); }

  // The countdown is over, no cascade runs, the board takes drags and the menu is still.
  bool Waits() const {
    const auto view = FindGameScene(harness_.engine().scenes());
    if (!view || !view->ready->ready || view->board->isDestroying()) return false;
    const auto* collider = view->tiles->activeTileObjects()[0][0]->GetComponent<BoxCollider>();
    return collider->enabled() && !view->menu->menuToggles;
  }
  void StepUntilWaits() {
    harness_.StepUntil([this] { return Waits(); }, 900);
  }

 private:
  void Start() {
    StartQuietGameServices(preferences_, analytics_, services_);
    GameScenesSetup setup;
    setup.firstGameMode = GameMode::LimitedTurns;
    setup.boardSeed = 3;
    setup.analytics = &analytics_;
    setup.gameServices = &services_;
    RegisterGameScenes(harness_.engine().scenes(), setup);
    harness_.Start({kStartSceneName});
    StepUntilWaits();
  }

  Preferences preferences_{"/nonexistent/vantrel-bench-preferences.txt"};
  AnalyticsRecorder analytics_;
  ScriptedGameServicesClient services_;
  mutable Harness harness_;
};

}  // namespace vantrel
