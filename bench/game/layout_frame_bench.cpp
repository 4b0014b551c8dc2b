// What one drawn frame of a game at rest costs in the two layouts, on SDL's software
// renderer: landscape in a 2560 x 1440 picture against portrait in a 972 x 1728 one. Every
// timed frame is drawn and presented in full. Run both side by side, with repetitions, and
// compare their ratio.
//
//   layout_frame_bench --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true
//     ->  core_pct of BM_GameFrame/landscape:1 and /landscape:0

#include <benchmark/benchmark.h>

#include <chrono>

#include "platform/engine/draw_pass.h"
#include "platform/media/sdl_render_backend.h"
#include "running_game.h"
#include "shell/layout_shape.h"
#include "shell/scene_load_manager.h"

namespace vantrel {
namespace {

constexpr double kFrame = 1.0 / 60.0;

LayoutShape ShapeOf(RunningGame& game) {
  return SceneLoadManager::Find(game.harness().engine().scenes())->layoutShape;
}

// One frame, drawn and presented in full whether anything changed or not.
void DrawnFrame(RunningGame& game) {
  game.harness().engine().drawPass().RequestRedraw();
  game.harness().Step();
}

void BM_GameFrame(benchmark::State& state) {
  const bool landscape = state.range(0) == 1;
  SdlBackendResult created = landscape ? SdlRenderBackend::CreateOffscreen(2560, 1440)
                                       : SdlRenderBackend::CreateOffscreen(972, 1728);
  if (!created.backend) {
    state.SkipWithError(created.error.c_str());
    return;
  }
  RunningGame game(*created.backend);
  if ((ShapeOf(game) == LayoutShape::Landscape) != landscape) {
    state.SkipWithError("the game is not in the layout asked for");
    return;
  }
  double seconds = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    DrawnFrame(game);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["core_pct"] = 100.0 * seconds / static_cast<double>(state.iterations()) / kFrame;
}
BENCHMARK(BM_GameFrame)->ArgName("landscape")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vantrel

BENCHMARK_MAIN();
