/*
 * Drives shakes of a three-axis position through a TweenManager and checks the recorded path. Each
 * test fills a ShakeSettings and passes it to Run, which starts the shake, advances the manager in
 * fixed steps and returns the position after each step. The getter and setter given to the manager
 * both work on the fixture's position, so a second Run starts from wherever the first one left it.
 * SeedRandom has to come before Run for a path to be repeatable.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/routines/tween.h"
#include "platform/routines/tween_manager.h"

namespace vantrel {
namespace {

class ShakeTest : public ::testing::Test {
 protected:
  // Shakes a position and records it at every 1/60 s step until the shake is over.
  std::vector<Float3> Run(const ShakeSettings& settings) {
    std::vector<Float3> path;
    const TweenHandle shake = tweens.Shake([this] { return position; },
                                           [this](const Float3& p) { position = p; }, settings);
    // The handle ends the loop, so the last sample is the position left by the step that finished
    // the shake.
    while (shake.IsActive()) {
      tweens.Advance(1.0 / 60.0);
      path.push_back(position);
    }
    EXPECT_TRUE(shake.IsComplete());
    return path;
  }

  TweenManager tweens;
  Float3 position{3.25f, -1.5f, 2.0f};
};

TEST_F(ShakeTest, EndsExactlyWhereItStartedAndStaysWithinItsStrength) {
  const Float3 start = position;
  const ShakeSettings settings{.duration = 0.5,
                               .strength = {0.1f, 0.2f, 0.0f},
                               .vibrato = 10000,
                               .randomness = 90.0f,
                               .snapping = false,
                               .fadeOut = false};
  const std::vector<Float3> path = Run(settings);
  // 0.5 s in steps of 1/60 s takes at least 30 samples.
  ASSERT_GE(path.size(), 30u);
  EXPECT_EQ(path.back(), start);
  bool moved = false;
  for (const Float3& p : path) {
    // The 1e-6 allows for float rounding when an offset is added to 3.25 and subtracted again.
    EXPECT_LE(std::fabs(p[0] - start[0]), 0.1f + 1e-6f);
    EXPECT_LE(std::fabs(p[1] - start[1]), 0.2f + 1e-6f);
    // The strength on this axis is 0, so the value must stay bit for bit the same.
    EXPECT_EQ(p[2], start[2]);
    // Without this a shake that never left the start would pass every bound above.
    moved = moved || std::fabs(p[0] - start[0]) > 0.01f;
  }
  EXPECT_TRUE(moved);
}

TEST_F(ShakeTest, FadeOutShrinksTheOffsets) {
  const Float3 start = position;
  const ShakeSettings settings{.duration = 1.0,
                               .strength = {1.0f, 1.0f, 1.0f},
                               .vibrato = 30,
                               .randomness = 90.0f,
                               .snapping = false,
                               .fadeOut = true};
  const std::vector<Float3> path = Run(settings);
  // The last sample is left out because it is compared exactly with the start below.
  for (std::size_t i = 0; i + 1 < path.size(); ++i) {
    // Offsets at time t stay within the strength left at the start of their segment.
    const double t = static_cast<double>(i + 1) / 60.0;
    // Strength falls in 30 steps over the second: at t = 0.05, floor(1.5) is 1 and 1 - 1/30, about
    // 0.967, is left.
    const double left = 1.0 - std::floor(t * 30.0) / 30.0;
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_LE(std::fabs(path[i][axis] - start[axis]), left + 1e-5) << "at " << t;
    }
  }
  EXPECT_EQ(path.back(), start);
}

TEST_F(ShakeTest, SnappingKeepsWholeUnits) {
  // A shake ends on its start, so the start needs whole units for the last sample to pass too.
  position = {10.0f, 20.0f, 0.0f};
  const ShakeSettings settings{.duration = 0.5,
                               .strength = {5.0f, 5.0f, 0.0f},
                               .vibrato = 50,
                               .randomness = 90.0f,
                               .snapping = true,
                               .fadeOut = false};
  for (const Float3& p : Run(settings)) {
    EXPECT_EQ(p[0], std::round(p[0]));
    EXPECT_EQ(p[1], std::round(p[1]));
  }
}

TEST_F(ShakeTest, SameSeedGivesTheSamePath) {
  const ShakeSettings settings{.duration = 0.3,
                               .strength = {1.0f, 1.0f, 0.5f},
                               .vibrato = 40,
                               .randomness = 45.0f,
                               .snapping = false,
                               .fadeOut = true};
  tweens.SeedRandom(7);
  const std::vector<Float3> first = Run(settings);
  // Equal paths need the same start as well as the same seed; the first run has put position back
  // by now.
  tweens.SeedRandom(7);
  const std::vector<Float3> second = Run(settings);
  tweens.SeedRandom(8);
  const std::vector<Float3> third = Run(settings);
  EXPECT_EQ(first, second);
  EXPECT_NE(first, third);
}

}  // namespace
}  // namespace vantrel
