#pragma once

#include <optional>

#include "platform/engine/vector.h"

namespace vantrel {

// How a scene arranges itself in the window: the portrait column, or the board and the
// interface side by side on a wide window.
enum class LayoutShape { Portrait, Landscape };

// A play area wider than kLandscapeAbove times its height turns the layout to landscape; it
// turns back only below kPortraitBelow, so a window resized near the edge does not flicker
// between the two.
inline constexpr float kLandscapeAbove = 1.25f;
inline constexpr float kPortraitBelow = 1.15f;

// The shape for a play area of `width` x `height` pixels, coming from `current`. An empty
// area keeps the current shape.
LayoutShape NextLayoutShape(LayoutShape current, float width, float height);

// "portrait" or "landscape".
const char* LayoutShapeName(LayoutShape shape);

// What a scene is laid out for: its shape, the screen rectangle it may use (below the
// banner's strip), and the cameras' rectangle (unset: the whole screen).
struct LayoutFrame {
  LayoutShape shape = LayoutShape::Portrait;
  Rect playArea;
  std::optional<Rect> cameraRect;
};

}  // namespace vantrel
