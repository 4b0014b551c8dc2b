// What the main menu at rest costs, drawn by the software renderer into a 1080 x 1920
// picture, with its screen rain falling and after the stop that a mode button gives it.
// Each frame is timed; `core_pct` is the share of one core that 60 such frames a second
// take. Run both side by side, with repetitions, and compare their ratio.
//
//   menu_rain_bench --benchmark_repetitions=5  ->  core_pct of BM_MenuAtRest/raining:1 and /0

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "platform/engine/harness.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/scene_object.h"
#include "platform/media/sdl_render_backend.h"
#include "platform/prefs/preferences.h"
#include "platform/services/analytics_recorder.h"
#include "platform/services/scripted_game_services_client.h"
#include "quiet_game_services.h"
#include "scenes/game_scenes.h"
#include "shell/scene_load_manager.h"

namespace vantrel {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class Menu {
 public:
  explicit Menu(RenderBackend& backend) : harness_(backend) {
    StartQuietGameServices(preferences_, analytics_, services_);
    GameScenesSetup setup;
    setup.analytics = &analytics_;
    setup.gameServices = &services_;
    RegisterGameScenes(harness_.engine().scenes(), setup);
    harness_.Start({kStartSceneName});
    // The menu has grown and the rain has filled the screen.
    harness_.Step(240);
  }

  ParticleSystem& Rain() { return *harness_.Find("ScreenRain")->GetComponent<ParticleSystem>(); }
  void Frame() { harness_.Step(); }

 private:
  Preferences preferences_{"/nonexistent/vantrel-bench-preferences.txt"};
  AnalyticsRecorder analytics_;
  ScriptedGameServicesClient services_;
  Harness harness_;
};

void BM_MenuAtRest(benchmark::State& state) {
  SdlBackendResult created = SdlRenderBackend::CreateOffscreen(1080, 1920);
  if (!created.backend) {
    state.SkipWithError(created.error.c_str());
    return;
  }
  Menu menu(*created.backend);
  if (state.range(0) == 0) menu.Rain().Stop();
  double seconds = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    menu.Frame();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["core_pct"] = 100.0 * seconds / static_cast<double>(state.iterations()) / kFrame;
  state.counters["drops"] = static_cast<double>(menu.Rain().effect().AliveCount());
}
BENCHMARK(BM_MenuAtRest)->ArgName("raining")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vantrel

BENCHMARK_MAIN();
