/*
 * Checks EaseAt against a table of expected curve values, and FadeOutAlpha at five times of a
 * fade. The table drives two tests: one compares the inner samples within a small tolerance, the
 * other takes just the shapes and asks for exact ends and clamped times. A shape left out of the
 * table is therefore checked by neither.
 */
#include "platform/routines/easing.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace vantrel {
namespace {

struct Curve {
  Ease ease;
  // Expected values at 0.1, 0.25, 0.5, 0.75 and 0.9, worked out from the textbook forms
  // (t(2 - t), sin^2(pi t / 2), (t - 1)^3 + 1, ...) with a back overshoot of 1.70158.
  std::array<double, 5> at;
};

// Runs parallel to Curve::at: index i here is the time for index i there, so the two must be
// changed together.
const std::array<double, 5> kTimes{0.1, 0.25, 0.5, 0.75, 0.9};

const std::vector<Curve> kCurves{
    {Ease::Linear,
     {0.100000000000, 0.250000000000, 0.500000000000, 0.750000000000, 0.900000000000}},
    {Ease::InOutSine,
     {0.024471741852, 0.146446609407, 0.500000000000, 0.853553390593, 0.975528258148}},
    {Ease::OutQuad,
     {0.190000000000, 0.437500000000, 0.750000000000, 0.937500000000, 0.990000000000}},
    {Ease::OutCubic,
     {0.271000000000, 0.578125000000, 0.875000000000, 0.984375000000, 0.999000000000}},
    {Ease::InCubic,
     {0.001000000000, 0.015625000000, 0.125000000000, 0.421875000000, 0.729000000000}},
    {Ease::InOutCubic,
     {0.004000000000, 0.062500000000, 0.500000000000, 0.937500000000, 0.996000000000}},
    {Ease::OutBack,
     {0.408827980000, 0.817409687500, 1.087697500000, 1.064136562500, 1.014314220000}},
    {Ease::InBack,
     {-0.014314220000, -0.064136562500, -0.087697500000, 0.182590312500, 0.591172020000}},
    {Ease::OutQuart,
     {0.343900000000, 0.683593750000, 0.937500000000, 0.996093750000, 0.999900000000}},
};

TEST(EasingTest, EveryShapeFollowsItsCurve) {
  for (const Curve& curve : kCurves) {
    for (std::size_t i = 0; i < kTimes.size(); ++i) {
      EXPECT_NEAR(EaseAt(curve.ease, kTimes[i]), curve.at[i], 1e-9)
          << "shape " << static_cast<int>(curve.ease) << " at " << kTimes[i];
    }
  }
}

TEST(EasingTest, EndsAreExactAndOutsideTimesClamp) {
  for (const Curve& curve : kCurves) {
    EXPECT_EQ(EaseAt(curve.ease, 0.0), 0.0);
    EXPECT_EQ(EaseAt(curve.ease, 1.0), 1.0);
    // The clamp has to act on the time, not on the result: OutBack rises to about 1.088 at 0.5,
    // which a clamp on the result would cut off.
    EXPECT_EQ(EaseAt(curve.ease, -0.5), 0.0);
    EXPECT_EQ(EaseAt(curve.ease, 2.0), 1.0);
  }
}

// With a share of 0.3 the fall begins at 1 - 0.3 = 0.7, so at 0.85 the alpha is (1 - 0.85) / 0.3 =
// 0.5.
TEST(FadeOutAlphaTest, StaysWholeUntilItsShareThenFallsEvenlyToNothing) {
  for (const auto& [t, alpha] :
       {std::pair{0.0f, 1.0f}, std::pair{0.5f, 1.0f}, std::pair{0.7f, 1.0f}, std::pair{0.85f, 0.5f},
        std::pair{1.0f, 0.0f}}) {
    EXPECT_NEAR(FadeOutAlpha(t, 0.3f), alpha, 1e-5f) << t;
  }
}

}  // namespace
}  // namespace vantrel
