#pragma once

#include <map>
#include <optional>

#include "platform/engine/component.h"
#include "platform/engine/vector.h"
#include "platform/media/render_backend.h"

namespace vantrel {

// An orthographic camera looking at the world's x-y plane. It draws the world objects of
// its own scene into its pixel viewport, and nothing of them lands outside it; cameras draw
// in order of depth. A renderer on a clip layer is cut, besides, to the world rectangle the
// camera holds for that layer (when it holds one).
class Camera : public Behaviour {
 public:
  // Half the height of the view, in world units.
  float orthographicSize = 5.0f;
  Color backgroundColor{0, 0, 0, 255};
  int depth = 0;

  // Screen pixels (see screen.h); the whole screen unless set.
  Rect pixelRect() const;
  void SetPixelRect(const Rect& rect) { pixelRect_ = rect; }
  void ResetPixelRect() { pixelRect_.reset(); }

  // World units, lower-left corner, y up.
  void SetLayerClip(int layer, const Rect& worldRect) { layerClips_[layer] = worldRect; }
  std::optional<Rect> LayerClip(int layer) const;

  float pixelsPerUnit() const;
  // The screen point's z is ignored: the result lies in the plane z = 0.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;

 private:
  std::optional<Rect> pixelRect_;
  std::map<int, Rect> layerClips_;
};

}  // namespace vantrel
