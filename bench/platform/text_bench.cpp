// Text on SDL's software renderer: the first rendering of the lines a game screen opens
// with (its labels, then the board's digits growing in, one size a frame), which is what
// the first frames pay, and drawing the same lines again from the cache, which is what a
// frame at rest pays. Run with repetitions and compare the two side by side.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/media/sdl_render_backend.h"

namespace vantrel {
namespace {

struct Label {
  std::string text;
  float size;
  float outlineWidth;
  Color outline;
};

constexpr Color kLabelOutline{12, 16, 30, 255};
constexpr Color kUnderlay{0, 0, 0, 160};

std::vector<Label> ScreenLabels() {
  std::vector<Label> labels = {
      {"Time left:", 38, 3, kLabelOutline},  {"120.0", 38, 3, kLabelOutline},
      {"Menu", 36, 3, kLabelOutline},        {"Unmute", 40, 3, {90, 0, 20, 255}},
      {"Score: ", 41, 3, kLabelOutline},     {"0", 41, 3, kLabelOutline},
      {"Give Up", 41, 3, {10, 30, 90, 255}}, {"Credits:", 36, 3, kLabelOutline},
      {"Ready?", 86, 7, kLabelOutline}};
  // The nine digits grow in over a dozen frames, each frame at a size of its own.
  for (int size = 6; size <= 66; size += 5) {
    for (char digit = '1'; digit <= '9'; ++digit) {
      labels.push_back({std::string(1, digit),
                        static_cast<float>(size),
                        static_cast<float>(size) / 16.0f,
                        {0, 114, 178, 255}});
    }
  }
  return labels;
}

void DrawLabels(SdlRenderBackend& backend, const std::vector<Label>& labels) {
  backend.BeginFrame({10, 14, 28, 255});
  for (const Label& label : labels) {
    TextStyle style;
    style.pixelSize = label.size;
    style.bold = true;
    style.outline = label.outline;
    style.outlineWidth = label.outlineWidth;
    style.underlay = kUnderlay;
    style.underlayOffset = {2.0f, 2.0f};
    backend.DrawText(label.text, {100, 100, 800, 200}, 0.0f, style);
  }
  backend.EndFrame();
}

void BM_FirstRendering(benchmark::State& state) {
  const std::vector<Label> labels = ScreenLabels();
  for (auto _ : state) {
    state.PauseTiming();
    auto created = SdlRenderBackend::CreateOffscreen(1080, 1920);
    if (!created.backend) {
      state.SkipWithError(created.error.c_str());
      return;
    }
    // The fonts open once for the program: a face per weight and outline is ready.
    DrawLabels(*created.backend, {{"0", 10, 1, kLabelOutline}, {"0", 10, 7, kLabelOutline}});
    state.ResumeTiming();
    DrawLabels(*created.backend, labels);
    state.PauseTiming();
    created.backend.reset();
    state.ResumeTiming();
  }
}

void BM_CachedRendering(benchmark::State& state) {
  const std::vector<Label> labels = ScreenLabels();
  auto created = SdlRenderBackend::CreateOffscreen(1080, 1920);
  if (!created.backend) {
    state.SkipWithError(created.error.c_str());
    return;
  }
  DrawLabels(*created.backend, labels);
  for (auto _ : state) DrawLabels(*created.backend, labels);
}

BENCHMARK(BM_FirstRendering)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CachedRendering)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vantrel

BENCHMARK_MAIN();
