// The cost of one headless frame of the real game scene while a cascade runs (shake,
// explosion, fall, queue growth), as a share of the 16.67 ms a frame may take at 60 Hz.
// Only cascade frames are timed; setting up each new cascade is not.
//
//   cascade_frame_bench  ->  budget_pct: the frame's time as a percentage of the budget

#include <benchmark/benchmark.h>

#include <chrono>

#include "known_board.h"
#include "rules/safe_memory.h"
#include "running_game.h"

namespace vantrel {
namespace {

constexpr double kFrameBudget = 1.0 / 60.0;

// Drags column 2 down a cell on the known board that stays alive: the frames after it run
// its two-step cascade.
void StartCascade(RunningGame& game) {
  SafeMemory::SetInt("turns", 20);
  testing::ShowKnownBoard(*game.View().board, testing::MakeKnownBoard(true));
  Harness& harness = game.harness();
  const Vector2 from = game.View().tiles->activeTileObjects()[2][3]->transform().position().xy();
  harness.PressWorld(from);
  harness.Step();
  for (int i = 1; i <= 6; ++i) {
    harness.MoveWorld(from + Vector2{0.0f, -static_cast<float>(i) / 6.0f});
    harness.Step();
  }
  harness.ReleaseWorld(from + Vector2{0.0f, -1.0f});
  harness.Step();
}

void BM_CascadeFrame(benchmark::State& state) {
  RunningGame game;
  StartCascade(game);
  double seconds = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    game.harness().Step();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!game.View().board->isDestroying()) {
      state.PauseTiming();
      game.StepUntilWaits();
      StartCascade(game);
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
