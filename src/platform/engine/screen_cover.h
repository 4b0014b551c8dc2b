#pragma once

#include <functional>

#include "platform/engine/script.h"
#include "platform/engine/vector.h"

namespace vantrel {

// On a root canvas: keeps the canvas's layout the shape of the screen, as small as it can be
// while it still holds `least` (canvas units), so that children stretched over it cover the
// whole screen of any shape while what is laid out in its middle keeps its proportions.
// Applied when made and on every frame, so a resize lays it out anew before the next draw.
class ScreenCover : public Script {
 public:
  Vector2 least{1080.0f, 1920.0f};
  // Told the new layout size whenever it changes.
  std::function<void(Vector2)> onFit;

  void OnCreate() override { Fit(); }
  void OnFrame() override { Fit(); }
  // The screen changes only with the window, whose events bring their own frames.
  bool WantsFrames() const override { return false; }
  void Fit();
};

// The smallest size of the screen's aspect (width / height) that holds `least`.
Vector2 CoveringSize(float aspect, Vector2 least);

}  // namespace vantrel
