#include <string>
#include <vector>

#include "flow_fixture.h"
#include "platform/engine/renderers.h"
#include "platform/engine/screen.h"
#include "platform/engine/ui_rect.h"
#include "shell/layout_shape.h"
#include "window_shape.h"

namespace vantrel::testing {
namespace {

// The "Ready?" panel comes in from beyond the window's left edge and leaves beyond its right
// edge, whatever the window's shape: nothing of it shows before its slide or after it.
class ReadySlideTest : public FlowTest, public ::testing::WithParamInterface<WindowShape> {
 protected:
  const SceneObject& Panel() const { return Game()->ready->sceneObject(); }
  // Where the panel lies against the window now.
  std::string Place() const {
    const auto* image = Panel().GetComponent<Image>();
    if (image == nullptr || !image->enabled()) return "hidden";
    const Rect r = PlaceOnCanvas(Panel()).screenRect;
    const Screen& screen = harness.engine().screen();
    if (r.x + r.width <= 0.0f) return "left of the window";
    if (r.x >= screen.width()) return "right of the window";
    return "in the window at x " + std::to_string(r.x) + " to " + std::to_string(r.x + r.width);
  }
};

TEST_P(ReadySlideTest, ThePanelStartsAndEndsItsSlideOutsideTheWindow) {
  harness.ResizeOutput(GetParam().width, GetParam().height);
  Open(GameMode::LimitedTurns);
  ASSERT_EQ(Loader().layoutShape, GetParam().shape);
  ReadyStart& ready = *Game()->ready;
  // Before the slide and in the frame it starts (its tween not yet advanced), left of the
  // window.
  int frames = 0;
  while (!ready.slideTween.IsActive()) {
    const std::string place = Place();
    ASSERT_TRUE(place == "left of the window" || (frames == 0 && place == "hidden"))
        << place << " in frame " << frames;
    harness.Step();
    ASSERT_LT(++frames, 120);
  }
  EXPECT_EQ(Place(), "left of the window") << "as the slide starts";
  // After the slide out, as long as the panel stays: right of the window.
  ASSERT_TRUE(harness.StepUntil([&] { return ready.ready; }, 300));
  while (Panel().activeSelf()) {
    ASSERT_EQ(Place(), "right of the window") << "after the slide";
    harness.Step();
    ASSERT_LT(++frames, 600);
  }
}

INSTANTIATE_TEST_SUITE_P(BothArrangements, ReadySlideTest,
                         ::testing::Values(WindowShape{540, 960, LayoutShape::Portrait},
                                           WindowShape{700, 960, LayoutShape::Portrait},
                                           WindowShape{1280, 720, LayoutShape::Landscape}));

}  // namespace
}  // namespace vantrel::testing
