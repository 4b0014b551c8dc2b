#pragma once

#include <functional>

#include "platform/engine/vector.h"
#include "platform/media/render_backend.h"
#include "platform/media/window_event.h"

namespace vantrel {

// The portrait play area inside the window. The game is laid out for a 1080 x 1920 portrait
// area; on any other window the largest 9:16 rectangle is centred in it (letterbox) and
// that rectangle is "the screen": its width and height in output pixels, screen coordinates
// with the origin at its lower-left corner and y up. Cameras' pixel viewports and pointer
// positions are all in these coordinates, so the game sees the same screen on any window.
// A game that lays itself out for wide windows may ask for the whole window instead.
class Screen {
 public:
  static constexpr float kReferenceWidth = 1080.0f;
  static constexpr float kReferenceHeight = 1920.0f;

  void SetOutputSize(OutputSize output);
  // True: the screen is the whole window, whatever its shape; false: the portrait letterbox.
  void SetWholeWindow(bool whole);
  bool wholeWindow() const { return wholeWindow_; }

  float width() const { return area_.w; }
  float height() const { return area_.h; }
  // Output pixels per canvas unit (the canvas is the 1080 x 1920 reference layout, fitted).
  float canvasScale() const;
  OutputSize output() const { return output_; }

  // Output pixels (y down, whole window) <-> screen coordinates (y up, play area).
  Vector2 FromOutput(float x, float y) const;
  PointF ToOutput(Vector2 screen) const;
  // A screen rectangle (lower-left corner, y up) as an output rectangle (top-left, y down).
  RectF ToOutput(const Rect& screen) const;
  // A pointer event at a screen position, placed in output pixels as the window sends it.
  WindowEvent PointerWindowEvent(WindowEvent::Type type, Vector2 screen) const;

  // Told when the area moves on the window, with what to add to a screen position so that
  // it names the same output pixel as before: a pointer that stays put keeps its place.
  std::function<void(Vector2 shift)> onAreaMoved;

 private:
  OutputSize output_{};
  RectF area_{};
  bool wholeWindow_ = false;
};

}  // namespace vantrel
