/*
 * Chooses the layout from the play area's aspect ratio and the shape already in use.
 */
#include "shell/layout_shape.h"

namespace vantrel {

LayoutShape NextLayoutShape(LayoutShape current, float width, float height) {
  if (width <= 0.0f || height <= 0.0f) return current;
  const float aspect = width / height;
  // At 1200 x 1000 the aspect is 1.2, so either shape stays.
  if (current == LayoutShape::Portrait && aspect > kLandscapeAbove) return LayoutShape::Landscape;
  if (current == LayoutShape::Landscape && aspect < kPortraitBelow) return LayoutShape::Portrait;
  return current;
}

const char* LayoutShapeName(LayoutShape shape) {
  return shape == LayoutShape::Landscape ? "landscape" : "portrait";
}

}  // namespace vantrel
