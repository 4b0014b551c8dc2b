// Drawing a board's worth of rounded tiles on SDL's software renderer (the one screenshots
// and virtual displays use): upright ones, turned ones with their soft edge, and upright
// ones under a clip rectangle as a dragged line is drawn. Run with repetitions and compare
// the three side by side.

#include <benchmark/benchmark.h>

#include <optional>

#include "platform/media/sdl_render_backend.h"

namespace vantrel {
namespace {

constexpr int kTiles = 7;
constexpr float kCell = 120.0f;

void DrawBoard(benchmark::State& state, float rotation, std::optional<RectF> clip) {
  auto created = SdlRenderBackend::CreateOffscreen(1080, 1920);
  if (!created.backend) {
    state.SkipWithError(created.error.c_str());
    return;
  }
  SdlRenderBackend& backend = *created.backend;
  for (auto _ : state) {
    backend.BeginFrame({10, 14, 28, 255});
    backend.SetClipRect(clip);
    for (int x = 0; x < kTiles; ++x) {
      for (int y = 0; y < kTiles; ++y) {
        const RectF tile{120.0f + x * kCell + 6.0f, 600.0f + y * kCell + 6.0f, 108.0f, 108.0f};
        backend.FillRoundedRect(tile, 21.6f, rotation, {32, 78, 150, 255});
      }
    }
    backend.EndFrame();
  }
}

void BM_UprightTiles(benchmark::State& state) { DrawBoard(state, 0.0f, std::nullopt); }
void BM_TurnedTiles(benchmark::State& state) { DrawBoard(state, 15.0f, std::nullopt); }
void BM_UprightTilesClipped(benchmark::State& state) {
  DrawBoard(state, 0.0f, RectF{120.0f, 600.0f, 840.0f, 420.0f});
}
BENCHMARK(BM_UprightTiles);
BENCHMARK(BM_TurnedTiles);
BENCHMARK(BM_UprightTilesClipped);

}  // namespace
}  // namespace vantrel

BENCHMARK_MAIN();
