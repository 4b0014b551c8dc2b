/*
 * Turns elapsed time into a shake offset by interpolating between random points. The constructor
 * fixes the number of equal segments and draws the first point; OffsetAt then walks to the segment
 * holding the requested time, with NextPoint supplying each new end. Skipped segments still draw
 * their points, so the path for a seed does not depend on the frame step.
 */
#include "platform/routines/shake_path.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vantrel::detail {

namespace {

constexpr double kDegrees = std::numbers::pi / 180.0;

}  // namespace

ShakePath::ShakePath(const ShakeSettings& settings, std::uint32_t seed)
    : strength_(settings.strength),
      randomness_(std::clamp(static_cast<double>(settings.randomness), 0.0, 180.0)),
      fadeOut_(settings.fadeOut),
      segments_(std::max(
          2L, std::lround(std::max(settings.vibrato, 0) * std::max(settings.duration, 0.0)))),
      segmentLength_(std::max(settings.duration, 0.0) / static_cast<double>(segments_)),
      random_(seed),
      angle_(std::uniform_real_distribution<double>(0.0, 360.0)(random_)) {
  to_ = NextPoint();
}

Float3 ShakePath::NextPoint() {
  // Point k of the path is drawn while segment k - 1 is current; the last point is the start.
  const long k = segment_ + 1;
  if (k >= segments_) return Float3{};
  std::uniform_real_distribution<double> turn(-randomness_, randomness_);
  // Randomness 90 gives a turn of 90 to 270 degrees; point 1 keeps the constructor's angle.
  if (k > 1) angle_ += 180.0 + turn(random_);
  // With 10 segments, point 1 has size 0.9 and point 9 has 0.1.
  const double size =
      fadeOut_ ? 1.0 - static_cast<double>(k) / static_cast<double>(segments_) : 1.0;
  const double depth = std::uniform_real_distribution<double>(-1.0, 1.0)(random_);
  return Float3{static_cast<float>(std::cos(angle_ * kDegrees) * strength_[0] * size),
                static_cast<float>(std::sin(angle_ * kDegrees) * strength_[1] * size),
                static_cast<float>(depth * strength_[2] * size)};
}

Float3 ShakePath::OffsetAt(double t) {
  if (!(segmentLength_ > 0.0)) return Float3{};
  // At t = duration the quotient reaches segments_; the cap stays on the last segment, which ends
  // at zero.
  const long target = std::min(static_cast<long>(t / segmentLength_), segments_ - 1);
  while (segment_ < target) {
    ++segment_;
    from_ = to_;
    to_ = NextPoint();
  }
  const double f = std::clamp(t / segmentLength_ - static_cast<double>(segment_), 0.0, 1.0);
  Float3 offset;
  for (int i = 0; i < 3; ++i) {
    offset[i] = static_cast<float>(from_[i] + (to_[i] - from_[i]) * f);
  }
  return offset;
}

}  // namespace vantrel::detail
