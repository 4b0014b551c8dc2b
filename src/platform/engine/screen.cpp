/*
 * Fits the play area into the window and converts between its y-up coordinates and the window's
 * y-down pixels. The conversions read area_, which SetOutputSize recomputes for a new size or
 * mode.
 */
#include "platform/engine/screen.h"

#include <algorithm>

namespace vantrel {

void Screen::SetOutputSize(OutputSize output) {
  output_ = output;
  const float w = static_cast<float>(output.width);
  const float h = static_cast<float>(output.height);
  const RectF before = area_;
  if (wholeWindow_) {
    area_ = {0.0f, 0.0f, w, h};
  } else {
    // The smaller ratio makes both sides fit: a 1920 x 1080 window gives min(1.78, 0.5625), so the
    // area is 607.5 x 1080 with x at 656.25.
    const float scale = std::min(w / kReferenceWidth, h / kReferenceHeight);
    area_.w = kReferenceWidth * scale;
    area_.h = kReferenceHeight * scale;
    area_.x = (w - area_.w) * 0.5f;
    area_.y = (h - area_.h) * 0.5f;
  }
  // Screen positions count from the area's lower-left corner.
  const Vector2 shift{before.x - area_.x, (area_.y + area_.h) - (before.y + before.h)};
  if (onAreaMoved && (shift.x != 0.0f || shift.y != 0.0f)) onAreaMoved(shift);
}

void Screen::SetWholeWindow(bool whole) {
  if (wholeWindow_ == whole) return;
  wholeWindow_ = whole;
  SetOutputSize(output_);
}

float Screen::canvasScale() const {
  if (wholeWindow_) return std::min(area_.w / kReferenceWidth, area_.h / kReferenceHeight);
  return area_.w / kReferenceWidth;
}

Vector2 Screen::FromOutput(float x, float y) const { return {x - area_.x, area_.y + area_.h - y}; }

PointF Screen::ToOutput(Vector2 screen) const {
  return {area_.x + screen.x, area_.y + area_.h - screen.y};
}

RectF Screen::ToOutput(const Rect& screen) const {
  // The upper edge becomes the output y: with an area 1920 high at the origin, y 100 and height
  // 200 give 1920 - 300 = 1620.
  const PointF topLeft = ToOutput(Vector2{screen.x, screen.y + screen.height});
  return {topLeft.x, topLeft.y, screen.width, screen.height};
}

WindowEvent Screen::PointerWindowEvent(WindowEvent::Type type, Vector2 screen) const {
  const PointF output = ToOutput(screen);
  WindowEvent event;
  event.type = type;
  event.x = output.x;
  event.y = output.y;
  return event;
}

}  // namespace vantrel
