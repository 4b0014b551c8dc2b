#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/media/recording_backend.h"
#include "platform/media/render_backend.h"

namespace vantrel {

class Engine;
class Camera;
class SceneObject;
class Scene;
class ParticleSystem;
class Renderer;
struct Vector2;

// Draws the loaded scenes through the render backend: the window is cleared black (the
// letterbox bars), every active camera fills its viewport with its background and draws
// the world objects of its scene (far z first, then hierarchy order) clipped to that
// viewport and to their clip layer's rectangle, and then every interface canvas is drawn
// over it, unclipped, in scene and hierarchy order. Particle systems of
// active objects advance by the frame's time first.
//
// The picture is drawn on demand: each frame is first written down as a list of drawing
// calls, and only a list that differs from the one on screen is drawn and presented (or
// any list, once a redraw or a capture is asked for), so a scene at rest costs no drawing.
// Where the backend keeps its picture between frames, only the rectangles where the two lists
// differ are drawn again and shown.
class DrawPass {
 public:
  explicit DrawPass(Engine& engine);

  void Draw();
  // Clears the window's colour buffer and shows it at once, between two drawn frames; for a
  // full-window overlay that must not open over a frozen picture of what it hides.
  void ClearColorBufferNow(Color color);

  // The next frame is drawn and presented even if it looks the same (a window that lost
  // its picture).
  void RequestRedraw() { redrawRequested_ = true; }
  bool redrawRequested() const { return redrawRequested_; }
  // An object was made, destroyed, moved in the hierarchy, shown or hidden. Told outside a
  // frame (by the program between frames), it means the next frame has a picture to draw;
  // the drawing itself finds out whether anything visible changed.
  void NoteHierarchyChange() { hierarchyChanged_ = true; }
  bool hierarchyChangedSinceDraw() const { return hierarchyChanged_; }
  // Off: every drawn frame is drawn whole (the pictures are the same either way).
  void SetPartialRedraw(bool on) { partialRedraw_ = on; }
  // Frames drawn and presented so far.
  std::uint64_t presentedFrames() const { return presentedFrames_; }

  // Keeps the PNG of the next drawn frame (empty when the backend cannot capture).
  void RequestCapture() { captureRequested_ = true; }
  bool hasCapture() const { return hasCapture_; }
  std::vector<std::uint8_t> TakeCapture();

 private:
  struct WorldItem {
    const SceneObject* object;
    float z;
  };
  void DrawCamera(const Camera& camera);
  // Both walk down from an object active in the tree.
  void CollectWorld(const SceneObject& object);
  void DrawWorldObject(const Camera& camera, const SceneObject& object);
  void DrawCanvasObject(const SceneObject& object);
  void DrawParticles(const ParticleSystem& particles, const Camera& camera, Vector2 centre);
  void AdvanceParticles(float dt);
  // Where a world renderer may draw: the camera's viewport, cut to its layer's rectangle.
  RectF ClipOf(const Camera& camera, const Renderer& renderer) const;
  void ClipTo(const std::optional<RectF>& clip);

  Engine& engine_;
  // Two lists in turn: the frame being drawn, and the one on screen.
  RecordingBackend lists_[2];
  RecordingBackend* frame_ = &lists_[0];
  RecordingBackend* shown_ = &lists_[1];
  bool shownValid_ = false;
  OutputSize shownOutput_;
  bool partialRedraw_ = true;
  // Where the frame being shown differs from the last one.
  std::vector<RectF> changed_;
  bool redrawRequested_ = false;
  bool hierarchyChanged_ = false;
  std::uint64_t presentedFrames_ = 0;
  std::vector<WorldItem> world_;
  // The backend's clip, so that it is told only of changes.
  std::optional<RectF> clip_;
  bool captureRequested_ = false;
  bool hasCapture_ = false;
  std::vector<std::uint8_t> capture_;
};

}  // namespace vantrel
