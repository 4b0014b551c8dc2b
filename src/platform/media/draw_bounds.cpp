/*
 * Works out, in plain float rectangles, how far a shape or a text reaches once it is placed,
 * turned or cut. TextBounds sets a measured text upright in its box, and its result can then go
 * through RotatedBounds and Intersection. The functions share no state, and y grows downwards.
 */
#include "platform/media/draw_bounds.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace vantrel {

// The square around the circle through the farthest corner, so every angle but zero gives the same
// answer: a 6 by 8 rectangle about its centre has reach 5 and gives 10 by 10.
RectF TurnedBounds(const RectF& r, float degrees, PointF pivot) {
  if (degrees == 0.0f) return r;
  const float dx = std::max(std::fabs(r.x - pivot.x), std::fabs(r.x + r.w - pivot.x));
  const float dy = std::max(std::fabs(r.y - pivot.y), std::fabs(r.y + r.h - pivot.y));
  const float reach = std::hypot(dx, dy);
  return {pivot.x - reach, pivot.y - reach, 2.0f * reach, 2.0f * reach};
}

RectF RotatedBounds(const RectF& r, float degrees, PointF pivot) {
  if (degrees == 0.0f) return r;
  const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
  const float c = std::cos(radians);
  const float s = std::sin(radians);
  // Inside out at first, so that the first corner sets all four sides.
  float left = std::numeric_limits<float>::infinity();
  float top = left;
  float right = -left;
  float bottom = -left;
  for (const PointF corner : {PointF{r.x, r.y}, PointF{r.x + r.w, r.y}, PointF{r.x, r.y + r.h},
                              PointF{r.x + r.w, r.y + r.h}}) {
    const float dx = corner.x - pivot.x;
    const float dy = corner.y - pivot.y;
    const float x = pivot.x + dx * c - dy * s;
    const float y = pivot.y + dx * s + dy * c;
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
  }
  return {left, top, right - left, bottom - top};
}

RectF TextBounds(const RectF& box, SizeF text, const TextStyle& style, float margin) {
  float x = box.x;
  // A text wider than its box starts left of it: 140 in a box of 100 begins at -20.
  if (style.horizontal == HorizontalAlign::Center) x += (box.w - text.w) * 0.5f;
  if (style.horizontal == HorizontalAlign::Right) x += box.w - text.w;
  float y = box.y;
  if (style.vertical == VerticalAlign::Middle) y += (box.h - text.h) * 0.5f;
  if (style.vertical == VerticalAlign::Bottom) y += box.h - text.h;
  RectF r{x, y, text.w, text.h};
  if (style.underlay.a > 0) {
    const float dx = style.underlayOffset.x;
    const float dy = style.underlayOffset.y;
    // Covers the text and its shifted copy: an offset of (-3, 2) moves the left side by 3 and adds
    // 3 to the width, 2 to the height.
    r = {r.x + std::min(0.0f, dx), r.y + std::min(0.0f, dy), r.w + std::fabs(dx),
         r.h + std::fabs(dy)};
  }
  return {r.x - margin, r.y - margin, r.w + 2.0f * margin, r.h + 2.0f * margin};
}

RectF Intersection(const RectF& a, const RectF& b) {
  const float left = std::max(a.x, b.x);
  const float top = std::max(a.y, b.y);
  const float right = std::min(a.x + a.w, b.x + b.w);
  const float bottom = std::min(a.y + a.h, b.y + b.h);
  // Rectangles that do not meet give a size of zero, never a negative one.
  return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

}  // namespace vantrel
