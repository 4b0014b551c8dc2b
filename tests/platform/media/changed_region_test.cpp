#include "platform/media/changed_region.h"

#include <gtest/gtest.h>

#include <string>

#include "forwarding_backend.h"
#include "platform/media/recording_backend.h"

namespace vantrel {
namespace {

// Measures as the headless backend does and counts how often a text's bounds are asked for.
class CountingMeasure final : public testing::ForwardingBackend {
 public:
  CountingMeasure() : ForwardingBackend({1000, 1000}) {}
  RectF TextDrawnBounds(std::string_view utf8, const RectF& box, float rotationDegrees,
                        const TextStyle& style) override {
    ++measured;
    return RenderBackend::TextDrawnBounds(utf8, box, rotationDegrees, style);
  }

  int measured = 0;
};

// Twenty labels in a column, one of them saying `changed`.
void RecordLabels(RecordingBackend& frame, const std::string& changed) {
  frame.BeginFrame({0, 0, 0, 255});
  TextStyle style;
  style.pixelSize = 30.0f;
  for (int i = 0; i < 20; ++i) {
    const std::string text = i == 7 ? changed : "label " + std::to_string(i);
    frame.DrawText(text, RectF{100.0f, 40.0f * static_cast<float>(i), 300.0f, 40.0f}, 0.0f, style);
  }
}

TEST(ChangedRegion, AFrameThatRepeatsItsTextsMeasuresOnlyTheChangedOne) {
  CountingMeasure measure;
  RecordingBackend shown(measure);
  RecordingBackend next(measure);
  RecordLabels(shown, "12.3");
  RecordLabels(next, "12.2");
  ChangedRegion(shown.List(), next.List(), measure.GetOutputSize(), measure);
  const int first = measure.measured;

  // The next frame changes the same label again: the repeated labels keep their measure.
  RecordLabels(shown, "12.1");
  measure.measured = 0;
  const std::vector<RectF> region =
      ChangedRegion(next.List(), shown.List(), measure.GetOutputSize(), measure);
  shown.ReplayInside(region);
  EXPECT_LE(measure.measured, 2) << "the first comparison measured " << first;

  // And what changed is still found: the one label's row, not the others.
  ASSERT_FALSE(region.empty());
  for (const RectF& r : region) {
    EXPECT_LT(r.y, 8 * 40.0f + 40.0f);
    EXPECT_GT(r.y + r.h, 7 * 40.0f);
  }
}

}  // namespace
}  // namespace vantrel
