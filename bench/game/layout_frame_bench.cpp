// What one drawn frame of a game at rest costs in the two layouts, on SDL's software
// renderer: landscape in a 2560 x 1440 picture against portrait in a 972 x 1728 one. Every
// timed frame is drawn and presented in full. Run both side by side, with repetitions, and
// compare their ratio.
//
//   layout_frame_bench --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true
//     ->  core_pct of BM_GameFrame/landscape:1 and /landscape:0

#include <benchmark/benchmark.h>

#include <chrono>

#include "board/board_controller.h"
#include "board/tile_view.h"
#include "modes/ready_start.h"
#include "platform/engine/collider.h"
#include "platform/engine/draw_pass.h"
#include "platform/engine/harness.h"
#include "platform/media/sdl_render_backend.h"
#include "platform/prefs/preferences.h"
#include "platform/services/analytics_recorder.h"
#include "platform/services/scripted_game_services_client.h"
#include "quiet_game_services.h"
#include "scenes/game_scene_view.h"
#include "scenes/game_scenes.h"
#include "shell/layout_shape.h"
#include "shell/menu_opener.h"
#include "shell/scene_load_manager.h"

namespace vantrel {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class Game {
 public:
  explicit Game(RenderBackend& backend) : harness_(backend) {
    StartQuietGameServices(preferences_, analytics_, services_);
    GameScenesSetup setup;
    setup.firstGameMode = GameMode::LimitedTurns;
    setup.boardSeed = 3;
    setup.analytics = &analytics_;
    setup.gameServices = &services_;
    RegisterGameScenes(harness_.engine().scenes(), setup);
    harness_.Start({kStartSceneName});
    harness_.StepUntil([this] { return Waits(); }, 900);
  }

  LayoutShape Shape() const {
    return SceneLoadManager::Find(harness_.engine().scenes())->layoutShape;
  }
  void DrawnFrame() {
    harness_.engine().drawPass().RequestRedraw();
    harness_.Step();
  }

 private:
  bool Waits() {
    const auto view = FindGameScene(harness_.engine().scenes());
    if (!view || !view->ready->ready || view->board->isDestroying()) return false;
    const auto* collider = view->tiles->activeTileObjects()[0][0]->GetComponent<BoxCollider>();
    return collider->enabled() && !view->menu->menuToggles;
  }

  Preferences preferences_{"/nonexistent/vantrel-bench-preferences.txt"};
  AnalyticsRecorder analytics_;
  ScriptedGameServicesClient services_;
  mutable Harness harness_;
};

void BM_GameFrame(benchmark::State& state) {
  const bool landscape = state.range(0) == 1;
  SdlBackendResult created = landscape ? SdlRenderBackend::CreateOffscreen(2560, 1440)
                                       : SdlRenderBackend::CreateOffscreen(972, 1728);
  if (!created.backend) {
    state.SkipWithError(created.error.c_str());
    return;
  }
  Game game(*created.backend);
  if ((game.Shape() == LayoutShape::Landscape) != landscape) {
    state.SkipWithError("the game is not in the layout asked for");
    return;
  }
  double seconds = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    game.DrawnFrame();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["core_pct"] = 100.0 * seconds / static_cast<double>(state.iterations()) / kFrame;
}
BENCHMARK(BM_GameFrame)->ArgName("landscape")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vantrel

BENCHMARK_MAIN();
