/*
 * Turns linear progress into eased progress by direct formula; EaseAt settles both ends itself, so
 * Shape only sees t strictly between 0 and 1.
 */
#include "platform/routines/easing.h"

#include <cmath>
#include <numbers>

namespace vantrel {

namespace {

// The overshoot of the back shapes (about 10 %).
constexpr double kBack = 1.70158;

double Shape(Ease ease, double t) {
  const double u = 1.0 - t;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InOutSine:
      return 0.5 * (1.0 - std::cos(std::numbers::pi * t));
    case Ease::OutQuad:
      return 1.0 - u * u;
    case Ease::OutCubic:
      return 1.0 - u * u * u;
    case Ease::InCubic:
      return t * t * t;
    case Ease::InOutCubic:
      return t < 0.5 ? 4.0 * t * t * t : 1.0 - 4.0 * u * u * u;
    case Ease::OutBack:
      // The bracket turns negative once u drops below about 0.63, which lifts the result above 1
      // from t of about 0.37 on.
      return 1.0 - u * u * ((kBack + 1.0) * u - kBack);
    case Ease::InBack:
      return t * t * ((kBack + 1.0) * t - kBack);
    case Ease::OutQuart:
      return 1.0 - u * u * u * u;
  }
  return t;
}

}  // namespace

double EaseAt(Ease ease, double t) {
  // The formulas round near the ends; a finished animation must land exactly.
  if (!(t > 0.0)) return 0.0;
  if (t >= 1.0) return 1.0;
  return Shape(ease, t);
}

float FadeOutAlpha(float t, float fadeShare) {
  // With fadeShare 0.25 the fade starts at 0.75, and t = 0.875 gives 0.5.
  const float fadeFrom = 1.0f - fadeShare;
  if (t <= fadeFrom) return 1.0f;
  return 1.0f - (t - fadeFrom) / fadeShare;
}

}  // namespace vantrel
