#pragma once

#include "platform/engine/vector.h"

namespace vantrel {

// A pointer event as scripts receive it. Screen coordinates are pixels of the portrait
// play area, origin at its lower-left corner, y up (see screen.h).
struct PointerEvent {
  Vector2 position;
  // Movement since the previous frame; at drag begin, the movement of the frame in which
  // the press went past the drag threshold.
  Vector2 delta;
  Vector2 pressPosition;
};

// Interfaces a script (or a built-in component such as Button) implements to receive
// pointer events. Events go to the handler on the hit object or its nearest ancestor.
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnDragBegin(const PointerEvent& event) = 0;
  virtual void OnDrag(const PointerEvent& event) = 0;
  virtual void OnDragEnd(const PointerEvent& event) = 0;
};

class PointerHoverHandler {
 public:
  virtual ~PointerHoverHandler() = default;
  virtual void OnPointerEnter(const PointerEvent& event) = 0;
  virtual void OnPointerExit(const PointerEvent& event) = 0;
};

// Also receives the press and release that make up a click.
class ClickHandler {
 public:
  virtual ~ClickHandler() = default;
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnClick(const PointerEvent& event) = 0;
};

}  // namespace vantrel
