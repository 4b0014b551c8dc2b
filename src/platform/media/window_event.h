#pragma once

namespace vantrel {

enum class Key { Escape, Other };

// One input or window event, already translated from the platform. Coordinates are output
// pixels (the drawable, so they match RenderBackend), y down.
//
// The pointer is the left mouse button, and the first touch, which the platform delivers
// as that mouse: PointerDown, PointerMove (while held), PointerUp. Movement without the
// button held is PointerHover; it must not start drags.
struct WindowEvent {
  enum class Type {
    PointerDown,
    PointerMove,
    PointerUp,
    PointerHover,
    KeyDown,
    FocusLost,
    FocusGained,
    Resized,
    Quit
  };

  Type type = Type::Quit;
  float x = 0.0f;
  float y = 0.0f;
  Key key = Key::Other;
  // Resized: the new output size in pixels.
  int width = 0;
  int height = 0;
};

}  // namespace vantrel
