#pragma once

#include "platform/engine/script.h"

namespace vantrel {

// Keeps an active tile's digit and border inside the board while a line is dragged, so that
// the line slides under the board's edge instead of over the interface beside it. At rest
// the tile draws unclipped: a shake before an explosion may carry an edge tile a little
// past the edge, and cutting it there would flatten its corner.
class DragClip : public Script {
 public:
  void OnFrame() override;
  // Dragging begins and ends with input, which brings its frames.
  bool WantsFrames() const override { return false; }
};

}  // namespace vantrel
