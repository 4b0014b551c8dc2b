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
          corner.startAngle +
          (segments == 0 ? 0.0f : quarter * static_cast<float>(i) / static_cast<float>(segments));
      const float lx = corner.x + r * std::cos(t);
      const float ly = corner.y + r * std::sin(t);
      points.push_back({cx + lx * cosA - ly * sinA, cy + lx * sinA + ly * cosA});
    }
  }
  return points;
}

FeatheredOutline FeatheredRoundedRect(const RectF& rect, float radius, float rotationDegrees,
                                      float feather) {
  std::vector<PointF> outline;
  // Where a straight side has no length two arc ends meet: one point makes the side's
  // direction well defined.
  for (const PointF& p : RoundedRectOutline(rect, radius, rotationDegrees)) {
    if (outline.empty() || std::hypot(p.x - outline.back().x, p.y - outline.back().y) > 1e-4f) {
      outline.push_back(p);
    }
  }
  while (outline.size() > 1 && std::hypot(outline.front().x - outline.back().x,
                                          outline.front().y - outline.back().y) <= 1e-4f) {
    outline.pop_back();
  }
  const PointF centre{rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f};
  const float half = feather * 0.5f;
  const float inset = std::min(half, std::min(rect.w, rect.h) * 0.5f);
  const std::size_t n = outline.size();

  // The outward unit normal of the side from point i to point i + 1.
  const auto sideNormal = [&](std::size_t i) {
    const PointF a = outline[i];
    const PointF b = outline[(i + 1) % n];
    const float length = std::hypot(b.x - a.x, b.y - a.y);
    PointF normal{(b.y - a.y) / length, -(b.x - a.x) / length};
    const PointF middle{(a.x + b.x) * 0.5f - centre.x, (a.y + b.y) * 0.5f - centre.y};
    if (normal.x * middle.x + normal.y * middle.y < 0.0f) normal = {-normal.x, -normal.y};
    return normal;
  };

  FeatheredOutline rings;
  rings.inner.reserve(n);
  rings.outer.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    const PointF p = outline[i];
    if (n < 3) {
      rings.inner.push_back(centre);
      rings.outer.push_back(p);
      continue;
    }
    const PointF before = sideNormal((i + n - 1) % n);
    const PointF after = sideNormal(i);
    PointF normal{before.x + after.x, before.y + after.y};
    const float length = std::hypot(normal.x, normal.y);
    normal = {normal.x / length, normal.y / length};
    // A mitre: both sides at the corner move by the same distance.
    const float stretch = 1.0f / std::max(normal.x * after.x + normal.y * after.y, 0.5f);
    const float in = inset * stretch;
    const float out = half * stretch;
    rings.inner.push_back({p.x - normal.x * in, p.y - normal.y * in});
    rings.outer.push_back({p.x + normal.x * out, p.y + normal.y * out});
  }
  return rings;
}

}  // namespace vantrel
