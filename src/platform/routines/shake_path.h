#pragma once

#include <cstdint>
#include <random>

#include "platform/routines/tween.h"

namespace vantrel::detail {

// The offsets of one shake: a zig-zag through random points, one point per vibration,
// starting and ending at no offset. Points are drawn as time passes (a long, fast shake has
// thousands), so time must only move forward.
class ShakePath {
 public:
  ShakePath(const ShakeSettings& settings, std::uint32_t seed);

  // The offset at time t since the start of the shake.
  Float3 OffsetAt(double t);

 private:
  Float3 NextPoint();

  Float3 strength_;
  double randomness_;
  bool fadeOut_;
  long segments_;
  double segmentLength_;
  std::mt19937 random_;
  double angle_;
  long segment_ = 0;
  Float3 from_{};
  Float3 to_{};
};

}  // namespace vantrel::detail
