#pragma once

#include "platform/engine/component.h"
#include "platform/engine/vector.h"

namespace vantrel {

// Marks a root object as a screen-space interface canvas: its rectangle is the whole
// 1080 x 1920 reference layout (canvas units, origin lower-left, y up), scaled to the
// screen. Canvases draw over the world, in scene and hierarchy order.
class Canvas : public Behaviour {};

enum class Axis { Horizontal, Vertical };

// The rectangle of an interface object inside its parent's rectangle: anchors (fractions
// of the parent's rectangle), a pivot (fraction of its own), and the position of the pivot
// relative to the anchors plus the size beyond the anchors' span. The object's local scale
// scales it about its pivot, and scales its children with it.
class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{};
  Vector2 sizeDelta{100.0f, 100.0f};

  // The lower-left and upper-right corners relative to their anchors.
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  void SetOffsetMin(Vector2 value);
  void SetOffsetMax(Vector2 value);
  // Sets the size along one axis, keeping the anchors and the pivot's place.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // Its own rectangle, unscaled, relative to its pivot.
  Rect rect() const;
};

// Where an object of an interface canvas lands, in canvas units.
struct CanvasPlacement {
  bool onCanvas = false;
  // The rectangle after every scale on the way up (lower-left corner, y up).
  Rect rect;
  Vector2 pivot;
  Vector2 scale{1.0f, 1.0f};
  // Sum of the z rotations on the way up, degrees, counter-clockwise.
  float rotation = 0.0f;
};

// Objects without a RectTransform under a canvas fill their parent's rectangle, moved by
// their local position. onCanvas is false for objects not under a Canvas.
CanvasPlacement PlaceOnCanvas(const GameObject& object);

}  // namespace vantrel
