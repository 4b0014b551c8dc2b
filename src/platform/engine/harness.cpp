/*
 * Plays a game from code by queueing pointer events and running frames of fixed length. The
 * pointer calls all end in SendPointer, which only queues, so the Press, Move and Release calls
 * need a Step before the game sees them, while DragScreen and ClickButton step by themselves.
 * World positions and named objects are first turned into screen points, through the main camera
 * or the object's canvas rectangle. Lookups by name go through the loaded scenes at each call, so
 * no object pointers are kept here.
 */
#include "platform/engine/harness.h"

#include <fstream>

#include "platform/engine/camera.h"
#include "platform/engine/renderers.h"
#include "platform/engine/ui_rect.h"
#include "platform/log/log.h"

namespace vantrel {
namespace {

// Depth first, with a parent tested before its children. An inactive object ends the search of its
// whole subtree.
SceneObject* FindIn(SceneObject& object, std::string_view name) {
  if (!object.ActiveInTree()) return nullptr;
  if (object.name() == name) return &object;
  for (const auto& child : object.children()) {
    if (SceneObject* found = FindIn(*child, name)) return found;
  }
  return nullptr;
}

}  // namespace

// The engine keeps a reference to the backend. headless_ is declared before engine_, so it is
// built first and destroyed last.
Harness::Harness()
    : headless_(std::make_unique<HeadlessBackend>()),
      engine_(std::make_unique<Engine>(*headless_)) {}

// headless_ stays null here, which is how ResizeOutput knows that the window is not its own.
Harness::Harness(RenderBackend& backend, AudioBackend* audio)
    : engine_(std::make_unique<Engine>(backend, audio)) {}

void Harness::Register(std::string name, SceneBuilder builder) {
  engine_->scenes().Register(std::move(name), std::move(builder));
}

// Scenes built before a failing name stay loaded.
bool Harness::Start(const std::vector<std::string>& sceneNames) {
  for (const std::string& name : sceneNames) {
    if (engine_->scenes().LoadSceneNow(name) == nullptr) return false;
  }
  return true;
}

void Harness::Step(int frames) {
  for (int i = 0; i < frames; ++i) engine_->Frame(Engine::kTestStep);
}

bool Harness::StepUntil(const std::function<bool()>& condition, int frameLimit) {
  for (int i = 0; i < frameLimit; ++i) {
    if (condition()) return true;
    Step();
  }
  // Checks the state left by the last frame. With a limit of 0 the condition is tested once and no
  // frame runs.
  return condition();
}

void Harness::SendPointer(WindowEvent::Type type, Vector2 screen) {
  engine_->input().Queue(engine_->screen().PointerWindowEvent(type, screen));
}

void Harness::PressScreen(Vector2 at) { SendPointer(WindowEvent::Type::PointerDown, at); }
void Harness::MoveScreen(Vector2 to) { SendPointer(WindowEvent::Type::PointerMove, to); }
void Harness::ReleaseScreen(Vector2 at) { SendPointer(WindowEvent::Type::PointerUp, at); }

// The point is taken on the plane z = 0 and projected by the main camera as it stands now; a
// camera that moves later does not shift the queued event.
bool Harness::PressWorld(Vector2 at) {
  const Camera* camera = engine_->mainCamera();
  if (camera == nullptr) return false;
  PressScreen(camera->WorldToScreenPoint({at.x, at.y, 0.0f}).xy());
  return true;
}

bool Harness::MoveWorld(Vector2 to) {
  const Camera* camera = engine_->mainCamera();
  if (camera == nullptr) return false;
  MoveScreen(camera->WorldToScreenPoint({to.x, to.y, 0.0f}).xy());
  return true;
}

bool Harness::ReleaseWorld(Vector2 at) {
  const Camera* camera = engine_->mainCamera();
  if (camera == nullptr) return false;
  ReleaseScreen(camera->WorldToScreenPoint({at.x, at.y, 0.0f}).xy());
  return true;
}

void Harness::DragScreen(Vector2 from, Vector2 to, int moveFrames) {
  PressScreen(from);
  Step();
  // Fewer than one move frame is taken as one, which also avoids dividing by zero. With 4 moves
  // from x = 0 to x = 100 the pointer visits 25, 50, 75 and 100, and the whole drag takes 6
  // frames.
  const int steps = moveFrames < 1 ? 1 : moveFrames;
  for (int i = 1; i <= steps; ++i) {
    const float f = static_cast<float>(i) / static_cast<float>(steps);
    MoveScreen(from + (to - from) * f);
    Step();
  }
  ReleaseScreen(to);
  Step();
}

std::optional<Vector2> Harness::ScreenPointOf(const SceneObject& object) const {
  // Canvas objects are placed without a camera, so they have a screen point even when no camera is
  // active.
  const CanvasPlacement place = PlaceOnCanvas(object);
  if (place.onCanvas) return place.screenRect.center();
  const Camera* camera = engine_->mainCamera();
  if (camera == nullptr) return std::nullopt;
  return camera->WorldToScreenPoint(object.transform().position()).xy();
}

bool Harness::ClickButton(std::string_view objectName) {
  const SceneObject* object = Find(objectName);
  if (object == nullptr) return false;
  const std::optional<Vector2> at = ScreenPointOf(*object);
  if (!at) return false;
  bool reached = false;
  // The raycast may hit a child of the button, such as its label, so the walk goes up the parents
  // from the hit object. A hit on something outside the button's subtree never meets it, and the
  // click is refused.
  for (const SceneObject* o = engine_->input().Raycast(*at); o != nullptr; o = o->parent()) {
    reached = reached || o == object;
  }
  if (!reached) return false;
  PressScreen(*at);
  Step();
  // The release goes to the point worked out before the press, even if the button moved in the
  // frame between.
  ReleaseScreen(*at);
  Step();
  return true;
}

SceneObject* Harness::Find(std::string_view name) const {
  for (const auto& scene : engine_->scenes().scenes()) {
    for (const auto& root : scene->roots()) {
      if (SceneObject* found = FindIn(*root, name)) return found;
    }
  }
  return nullptr;
}

std::optional<std::string> Harness::LabelText(std::string_view objectName) const {
  const SceneObject* object = Find(objectName);
  if (object == nullptr) return std::nullopt;
  const TextLabel* label = object->GetComponentInChildren<TextLabel>();
  if (label == nullptr) return std::nullopt;
  return label->text;
}

bool Harness::WritePng(const std::string& path) {
  // The request must come before the step, because the capture is taken from the next drawn frame.
  // That step also moves the game on by 1/60 s.
  engine_->drawPass().RequestCapture();
  Step();
  const std::vector<std::uint8_t> png = engine_->drawPass().TakeCapture();
  if (png.empty()) return false;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  out.close();
  // Tested after close, since buffered bytes may be written only then and a full disk would show
  // up no earlier.
  if (!out) {
    LogError("WritePng: cannot write " + path);
    return false;
  }
  return true;
}

void Harness::ResizeOutput(int width, int height) {
  if (headless_ == nullptr) return;
  // The backend's size changes at once and Frame reads it at its start; the queued event tells the
  // input side of the same change.
  headless_->SetOutputSize({width, height});
  WindowEvent resized;
  resized.type = WindowEvent::Type::Resized;
  resized.width = width;
  resized.height = height;
  engine_->input().Queue(resized);
}

}  // namespace vantrel
