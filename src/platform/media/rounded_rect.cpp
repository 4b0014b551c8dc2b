#include "platform/media/rounded_rect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vantrel {

namespace {
// Few enough points to stay cheap for 50 tiles a frame, enough that a 60 px corner looks round.
int SegmentsForRadius(float radius) {
  return std::clamp(static_cast<int>(std::ceil(radius / 4.0f)), 1, 12);
}
}  // namespace

std::vector<PointF> RoundedRectOutline(const RectF& rect, float radius, float rotationDegrees) {
  const float halfW = rect.w * 0.5f;
  const float halfH = rect.h * 0.5f;
  const float r = std::clamp(radius, 0.0f, std::min(halfW, halfH));
  const float cx = rect.x + halfW;
  const float cy = rect.y + halfH;
  const float angle = rotationDegrees * std::numbers::pi_v<float> / 180.0f;
  const float cosA = std::cos(angle);
  const float sinA = std::sin(angle);

  // Corner arc centres, clockwise on screen starting top-right, with each arc's start angle.
  struct Corner {
    float x, y, startAngle;
  };
  const float quarter = std::numbers::pi_v<float> / 2.0f;
  const Corner corners[4] = {{halfW - r, -halfH + r, -quarter},
                             {halfW - r, halfH - r, 0.0f},
                             {-halfW + r, halfH - r, quarter},
                             {-halfW + r, -halfH + r, 2.0f * quarter}};
  const int segments = r > 0.0f ? SegmentsForRadius(r) : 0;

  std::vector<PointF> points;
  points.reserve(4 * static_cast<std::size_t>(segments + 1));
  for (const Corner& corner : corners) {
    for (int i = 0; i <= segments; ++i) {
      const float t =
          corner.startAngle + (segments == 0 ? 0.0f : quarter * static_cast<float>(i) /
                                                           static_cast<float>(segments));
      const float lx = corner.x + r * std::cos(t);
      const float ly = corner.y + r * std::sin(t);
      points.push_back({cx + lx * cosA - ly * sinA, cy + lx * sinA + ly * cosA});
    }
  }
  return points;
}

}  // namespace vantrel
