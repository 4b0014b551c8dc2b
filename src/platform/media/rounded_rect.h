#pragma once

#include <vector>

#include "platform/media/render_backend.h"

namespace vantrel {

// The outline of a rounded rectangle, rotated about its centre (degrees, clockwise on a
// y-down screen), in order around the shape. The centre plus these points form a triangle
// fan. The radius is clamped to half the shorter side; a radius of 0 gives the 4 corners.
std::vector<PointF> RoundedRectOutline(const RectF& rect, float radius, float rotationDegrees);

}  // namespace vantrel
