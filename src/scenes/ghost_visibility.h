#pragma once

#include "platform/engine/script.h"

namespace vantrel {

// Shows a ghost tile only while a line is being dragged. Between drags the ghosts stay
// where the last drag left them, beside the board or over the queue, where a stray digit
// would only confuse; while the menu holds the board they stay hidden too.
class GhostVisibility : public Script {
 public:
  void OnFrame() override;
  // Dragging begins and ends with input, and the menu moves on tweens: both bring frames.
  bool WantsFrames() const override { return false; }
};

}  // namespace vantrel
