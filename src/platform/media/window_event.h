#pragma once

#include <cstdint>

namespace vantrel {

// A key by its platform code (SDL's key code, which is the character itself for printable
// keys), so that every key of the keyboard reaches the scripts as what it is. The keys the
// game reads are named here.
enum class Key : std::int32_t {
  Other = 0,  // a key without a code of its own
  Tab = 9,
  Return = 13,
  Escape = 27,
  Space = 32,
  A = 'a',
  D = 'd',
  P = 'p',
  Q = 'q',
  S = 's',
  W = 'w',
  F11 = 0x40000044,
  Right = 0x4000004F,
  Left = 0x40000050,
  Down = 0x40000051,
  Up = 0x40000052,
};

// The modifier keys held down with a key (either side of the keyboard).
struct KeyModifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  friend bool operator==(const KeyModifiers&, const KeyModifiers&) = default;
};

// The buttons of a game controller that the game reads, by their place on a standard pad
// (A is the bottom face button).
enum class PadButton {
  A,
  B,
  Start,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
  LeftShoulder,
  RightShoulder,
};

// The axes of the left stick; values run from -1 (left, up) to 1 (right, down).
enum class PadAxis { LeftX, LeftY };

// One input or window event, already translated from the platform. Coordinates are output
// pixels (the drawable, so they match RenderBackend), y down.
//
// The pointer is the left mouse button, and the first touch, which the platform delivers
// as that mouse: PointerDown, PointerMove (while held), PointerUp. Movement without the
// button held is PointerHover; it must not start drags.
//
// A game controller gives its buttons' presses and releases, the left stick's movement, and
// PadRemoved when one is unplugged (whatever it held is let go).
struct WindowEvent {
  enum class Type {
    PointerDown,
    PointerMove,
    PointerUp,
    PointerHover,
    KeyDown,
    PadButtonDown,
    PadButtonUp,
    PadAxisMotion,
    PadRemoved,
    FocusLost,
    FocusGained,
    Resized,
    // The window's picture was lost (uncovered, restored) and must be drawn again.
    Exposed,
    Quit
  };

  Type type = Type::Quit;
  float x = 0.0f;
  float y = 0.0f;
  Key key = Key::Other;
  KeyModifiers modifiers;
  PadButton button = PadButton::A;
  PadAxis axis = PadAxis::LeftX;
  float axisValue = 0.0f;
  // Resized: the new output size in pixels.
  int width = 0;
  int height = 0;
};

}  // namespace vantrel
