// One headless frame of a busy scene: 100 objects (a 7 x 7 board of tiles with a label
// child each, plus a camera and an interface canvas), 50 tweens running and 20 routines
// waiting frame by frame. "budget_%" is the frame's share of 1/60 s.

#include <benchmark/benchmark.h>

#include <chrono>

#include "platform/engine/button.h"
#include "platform/engine/camera.h"
#include "platform/engine/collider.h"
#include "platform/engine/harness.h"
#include "platform/engine/renderers.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/script.h"
#include "platform/engine/transform_tweens.h"
#include "platform/engine/ui_rect.h"

namespace vantrel {
namespace {

constexpr double kFrameBudget = 1.0 / 60.0;

// Per-frame work of a tile's script, plus a routine that waits a frame at a time.
class Tile : public Script {
 public:
  bool runsRoutine = false;
  void OnFirstFrame() override {
    if (runsRoutine) StartRoutine(Tick());
  }
  void OnFrame() override { frames_ += 1; }

 private:
  Routine Tick() {
    for (;;) {
      co_await Wait::NextFrame();
      transform().Rotate({0.0f, 0.0f, 0.1f});
    }
  }
  int frames_ = 0;
};

void BuildScene(Scene& scene) {
  SceneObject* camera = scene.CreateObject("Main Camera");
  camera->SetTag("MainCamera");
  camera->AddComponent<Camera>()->orthographicSize = 6.0f;
  SceneObject* board = scene.CreateObject("Board");
  auto material = std::make_shared<FontMaterial>();
  int routines = 0;
  for (int x = 0; x < 7; ++x) {
    for (int y = 0; y < 7; ++y) {
      SceneObject* tile = board->CreateChild("Tile");
      tile->transform().SetLocalPosition({x - 3.0f, y - 3.0f, 0.0f});
      tile->AddComponent<SpriteRenderer>()->cornerRadius = 0.2f;
      tile->AddComponent<BoxCollider>();
      tile->AddComponent<Tile>()->runsRoutine = routines++ < 20;
      auto* label = tile->CreateChild("Label")->AddComponent<TextLabel>();
      label->text = std::to_string((x + y) % 9 + 1);
      label->SetMaterial(material);
    }
  }
  // 100 objects in all: camera, board, 49 tiles, 49 labels.
}

void BM_HeadlessFrame(benchmark::State& state) {
  Harness h;
  h.Register("Bench", BuildScene);
  h.Start({"Bench"});
  h.Step();
  SceneObject* board = h.engine().scenes().GetSceneAt(0)->GetRootSceneObjects()[1];
  // 50 tweens that outlast the run: 49 tile scales and the board's x.
  for (int i = 0; i < board->childCount(); ++i) {
    TweenScale(*board->GetChild(i), {0.5f, 0.5f, 1.0f}, 1e6, Ease::InOutSine);
  }
  TweenLocalX(*board, 100.0f, 1e6, Ease::Linear);
  h.Step();
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) h.Step();
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  state.counters["tweens"] = static_cast<double>(h.engine().tweens().ActiveCount());
  state.counters["routines"] = static_cast<double>(h.engine().routines().RunningCount());
  const double perFrame = elapsed.count() / static_cast<double>(state.iterations());
  state.counters["budget_%"] = perFrame / kFrameBudget * 100.0;
}
BENCHMARK(BM_HeadlessFrame);

}  // namespace
}  // namespace vantrel

BENCHMARK_MAIN();
