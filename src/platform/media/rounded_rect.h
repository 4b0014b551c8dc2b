#pragma once

#include <vector>

#include "platform/media/render_backend.h"

namespace vantrel {

// The outline of a rounded rectangle, rotated about its centre (degrees, clockwise on a
// y-down screen), in order around the shape. The centre plus these points form a triangle
// fan. The radius is clamped to half the shorter side; a radius of 0 gives the 4 corners.
std::vector<PointF> RoundedRectOutline(const RectF& rect, float radius, float rotationDegrees);

// A rounded rectangle with a soft edge: the outline pulled in and pushed out by half of
// `feather` pixels across its edges. The centre and the inner ring make a fan of full colour,
// and the band from the inner to the outer ring fades to nothing, so that the edge is
// smoothed over `feather` pixels at any angle. Both rings have the same points in the same
// order; a shape thinner than the feather has its inner ring on its centre.
struct FeatheredOutline {
  std::vector<PointF> inner;
  std::vector<PointF> outer;
};
FeatheredOutline FeatheredRoundedRect(const RectF& rect, float radius, float rotationDegrees,
                                      float feather);

}  // namespace vantrel
