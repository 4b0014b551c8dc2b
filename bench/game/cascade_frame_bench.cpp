// The cost of one headless frame of the real game scene while a cascade runs (shake,
// explosion, fall, queue growth), as a share of the 16.67 ms a frame may take at 60 Hz.
// Only cascade frames are timed; setting up each new cascade is not.
//
//   cascade_frame_bench  ->  budget_pct: the frame's time as a percentage of the budget

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "app/game_watch.h"
#include "board/board_controller.h"
#include "board/tile_view.h"
#include "known_board.h"
#include "modes/ready_start.h"
#include "platform/engine/collider.h"
#include "platform/engine/harness.h"
#include "platform/prefs/preferences.h"
#include "platform/services/analytics_recorder.h"
#include "platform/services/scripted_game_services_client.h"
#include "quiet_game_services.h"
#include "rules/safe_memory.h"
#include "scenes/game_scenes.h"
#include "shell/menu_opener.h"

namespace vantrel {
namespace {

constexpr double kFrameBudget = 1.0 / 60.0;

class Game {
 public:
  Game() {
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

  // Drags column 2 down a cell on the known board that stays alive: the frames after it run
  // its two-step cascade.
  void StartCascade() {
    SafeMemory::SetInt("turns", 20);
    BoardController& bc = Board();
    testing::ShowKnownBoard(bc, testing::MakeKnownBoard(true));
    const Vector2 from = Tiles().activeTileObjects()[2][3]->transform().position().xy();
    harness_.PressWorld(from);
    harness_.Step();
    for (int i = 1; i <= 6; ++i) {
      harness_.MoveWorld(from + Vector2{0.0f, -static_cast<float>(i) / 6.0f});
      harness_.Step();
    }
    harness_.ReleaseWorld(from + Vector2{0.0f, -1.0f});
    harness_.Step();
  }
  bool Cascading() { return Board().isDestroying(); }
  void Frame() { harness_.Step(); }
  void FinishCascade() {
    harness_.StepUntil([this] { return Waits(); }, 900);
  }

 private:
  BoardController& Board() { return *FindGameScene(harness_.engine().scenes())->board; }
  TileView& Tiles() { return *FindGameScene(harness_.engine().scenes())->tiles; }
  bool Waits() {
    const auto view = FindGameScene(harness_.engine().scenes());
    if (!view || !view->ready->ready || view->board->isDestroying()) return false;
    const auto* collider = view->tiles->activeTileObjects()[0][0]->GetComponent<BoxCollider>();
    return collider->enabled() && !view->menu->menuToggles;
  }

  Preferences preferences_{"/nonexistent/vantrel-bench-preferences.txt"};
  AnalyticsRecorder analytics_;
  ScriptedGameServicesClient services_;
  Harness harness_;
};

void BM_CascadeFrame(benchmark::State& state) {
  Game game;
  game.StartCascade();
  double seconds = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    game.Frame();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!game.Cascading()) {
      state.PauseTiming();
      game.FinishCascade();
      game.StartCascade();
      state.ResumeTiming();
    }
  }
  state.counters["budget_pct"] =
      100.0 * seconds / static_cast<double>(state.iterations()) / kFrameBudget;
}
BENCHMARK(BM_CascadeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vantrel

BENCHMARK_MAIN();
