/*
 * Scales each turn by frame time, so speed ignores the frame rate.
 */
#include "shell/axis_rotator.h"

#include "platform/engine/engine.h"
#include "platform/engine/transform.h"

namespace vantrel {

void AxisRotator::OnFrame() { transform().Rotate(Axis * (engine().deltaTime() * smooth)); }

}  // namespace vantrel
