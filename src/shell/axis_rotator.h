#pragma once

#include "platform/engine/script.h"
#include "platform/engine/vector.h"

namespace vantrel {

// Turns its object continuously about its own axes.
class AxisRotator : public Script {
 public:
  // Degrees per second about x, y and z.
  Vector3 Axis{};
  float smooth = 1.0f;

  void OnFrame() override;
};

}  // namespace vantrel
