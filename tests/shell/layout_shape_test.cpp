#include "shell/layout_shape.h"

#include <gtest/gtest.h>

namespace vantrel {
namespace {

TEST(LayoutShapeTest, TurnsToLandscapeAbove125AndBackBelow115) {
  struct Case {
    LayoutShape from;
    float width;
    float height;
    LayoutShape expected;
  };
  constexpr auto P = LayoutShape::Portrait;
  constexpr auto L = LayoutShape::Landscape;
  const Case cases[] = {
      {P, 540.0f, 960.0f, P},    // a tall 9:16 window
      {P, 1000.0f, 1000.0f, P},  // square
      {P, 1250.0f, 1000.0f, P},  // exactly at the edge: not yet
      {P, 1260.0f, 1000.0f, L},
      {P, 1280.0f, 720.0f, L},
      {L, 1200.0f, 1000.0f, L},  // between the two edges: stays as it is
      {P, 1200.0f, 1000.0f, P},
      {L, 1150.0f, 1000.0f, L},  // exactly at the lower edge: still landscape
      {L, 1140.0f, 1000.0f, P},
      {L, 540.0f, 960.0f, P},
      {L, 1280.0f, 0.0f, L},  // no room at all (a banner as high as the window): unchanged
      {P, 0.0f, 0.0f, P},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NextLayoutShape(c.from, c.width, c.height), c.expected)
        << LayoutShapeName(c.from) << " " << c.width << " x " << c.height;
  }
}

}  // namespace
}  // namespace vantrel
