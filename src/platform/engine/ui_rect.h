#pragma once

#include <optional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/vector.h"

namespace vantrel {

class Camera;
class SceneManager;

// Marks a root object as a screen-space interface canvas: its rectangle is the whole
// reference layout, 1080 x 1920 unless widened (canvas units, origin lower-left, y up),
// scaled to the screen. Canvases draw over the world, lower sortingOrder first, then in scene and
// hierarchy order; the pointer meets them in the same order.
class Canvas : public Behaviour {
 public:
  int sortingOrder = 0;
  // Set: the layout is fitted (uniformly scaled and centred) into this camera's viewport
  // instead of the whole screen, so the interface stays in step with the world it frames.
  Camera* worldCamera = nullptr;
  // Set: fitted into this screen rectangle instead, for a layout that puts the interface
  // beside the world rather than over it.
  std::optional<Rect> screenArea;
  // The layout's size in canvas units; a scene laid out for a wide window widens it.
  Vector2 referenceSize{1080.0f, 1920.0f};

  // Screen pixels per canvas unit, and the screen point of the canvas's lower-left corner.
  float pixelsPerUnit() const;
  Vector2 screenOrigin() const;
};

// The enabled canvases of the loaded scenes in the order they are drawn.
std::vector<const Canvas*> CanvasesInDrawOrder(const SceneManager& scenes);

enum class Axis { Horizontal, Vertical };

// The rectangle of an interface object inside its parent's rectangle: anchors (fractions
// of the parent's rectangle), a pivot (fraction of its own), and the position of the pivot
// relative to the anchors plus the size beyond the anchors' span. The object's local scale
// scales it about its pivot, and scales its children with it.
class UiRect : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 offset{};
  Vector2 size{100.0f, 100.0f};

  // The lower-left and upper-right corners relative to their anchors.
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  void SetOffsetMin(Vector2 value);
  void SetOffsetMax(Vector2 value);
  // Sets the size along one axis, keeping the anchors and the pivot's place.
  void SetSizeWithCurrentAnchors(Axis axis, float length);

  // Its own rectangle, unscaled, relative to its pivot.
  Rect rect() const;
};

// Where an object of an interface canvas lands, in canvas units.
struct CanvasPlacement {
  bool onCanvas = false;
  // The rectangle after every scale on the way up (lower-left corner, y up).
  Rect rect;
  // The same rectangle in screen pixels, and screen pixels per canvas unit.
  Rect screenRect;
  float pixelsPerUnit = 0.0f;
  Vector2 pivot;
  Vector2 scale{1.0f, 1.0f};
  // Sum of the z rotations on the way up, degrees, counter-clockwise.
  float rotation = 0.0f;
};

// Objects without a UiRect under a canvas fill their parent's rectangle, moved by
// their local position. onCanvas is false for objects not under a Canvas.
CanvasPlacement PlaceOnCanvas(const SceneObject& object);

}  // namespace vantrel
