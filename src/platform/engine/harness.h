#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/media/headless_backend.h"

namespace vantrel {

// Drives an engine the way a player would, for tests and game-flow runs: scenes started at
// once, a fixed clock of 1/60 s per frame, pointer input in screen or world coordinates,
// clicks on buttons by object name, objects and label texts looked up by name, and the
// drawn frame saved as PNG when a real backend draws.
//
// Injected pointer events are delivered in the next frame that Step runs.
class Harness {
 public:
  // Headless: a 1080 x 1920 backend that draws nothing, and silent audio.
  Harness();
  // On a backend of the caller's (a window), optionally with its audio.
  explicit Harness(RenderBackend& backend, AudioBackend* audio = nullptr);

  Engine& engine() { return *engine_; }
  void Register(std::string name, SceneBuilder builder);
  // Builds the scenes at once in this order (the first becomes active); false, with nothing
  // further built, at the first name not registered.
  bool Start(const std::vector<std::string>& sceneNames);

  void Step(int frames = 1);
  // Steps until the condition holds (checked after every frame, and before the first);
  // false when it still fails after frameLimit frames.
  bool StepUntil(const std::function<bool()>& condition, int frameLimit);

  // Screen coordinates: pixels of the play area, origin lower-left, y up.
  void PressScreen(Vector2 at);
  void MoveScreen(Vector2 to);
  void ReleaseScreen(Vector2 at);
  // World coordinates through the main camera; false (nothing sent) without a camera.
  bool PressWorld(Vector2 at);
  bool MoveWorld(Vector2 to);
  bool ReleaseWorld(Vector2 at);
  // Press at from, then moves in equal steps (one frame each) to to, then release; each
  // event is followed by a frame.
  void DragScreen(Vector2 from, Vector2 to, int moveFrames);

  // Presses and releases (a frame each) on the centre of the named active object: its
  // canvas rectangle, or its world position through the main camera. False, with nothing
  // sent, when there is no such object or the pointer would not reach it there (covered,
  // shrunk to nothing, or without anything that takes the pointer).
  bool ClickButton(std::string_view objectName);
  // The screen point at the centre of an object, if it can be seen.
  std::optional<Vector2> ScreenPointOf(const SceneObject& object) const;

  // The first active object of that name in load and hierarchy order, or nullptr.
  SceneObject* Find(std::string_view name) const;
  // The text of the label on the named object, or on its first labelled descendant.
  std::optional<std::string> LabelText(std::string_view objectName) const;

  // Headless only: the window is resized to that many output pixels, as the window system
  // reports it (delivered in the next frame).
  void ResizeOutput(int width, int height);

  // Draws one more frame and writes it as PNG; false when the backend cannot capture (the
  // headless one) or the file cannot be written.
  bool WritePng(const std::string& path);

 private:
  void SendPointer(WindowEvent::Type type, Vector2 screen);

  std::unique_ptr<HeadlessBackend> headless_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace vantrel
