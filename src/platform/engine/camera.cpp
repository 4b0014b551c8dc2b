/*
 * Converts between world units and screen pixels, with the camera's position at the centre of its
 * pixel viewport and one scale for both axes.
 */
#include "platform/engine/camera.h"

#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"

namespace vantrel {

Rect Camera::pixelRect() const {
  if (pixelRect_) return *pixelRect_;
  const Screen& screen = engine().screen();
  return {0.0f, 0.0f, screen.width(), screen.height()};
}

std::optional<Rect> Camera::LayerClip(int layer) const {
  if (const auto found = layerClips_.find(layer); found != layerClips_.end()) return found->second;
  return std::nullopt;
}

float Camera::pixelsPerUnit() const {
  if (orthographicSize <= 0.0f) return 0.0f;
  // A viewport 600 pixels high with orthographicSize 5 shows 10 units, so this gives 60.
  return pixelRect().height / (2.0f * orthographicSize);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  const float ppu = pixelsPerUnit();
  // With no scale there is nothing to divide by, so every screen point maps to the origin.
  if (ppu == 0.0f) return {};
  const Vector2 centre = pixelRect().center();
  const Vector3 eye = transform().position();
  return {eye.x + (screen.x - centre.x) / ppu, eye.y + (screen.y - centre.y) / ppu, 0.0f};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const float ppu = pixelsPerUnit();
  const Vector2 centre = pixelRect().center();
  const Vector3 eye = transform().position();
  return {centre.x + (world.x - eye.x) * ppu, centre.y + (world.y - eye.y) * ppu, world.z - eye.z};
}

}  // namespace vantrel
