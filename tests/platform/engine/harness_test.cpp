#include <gtest/gtest.h>

#include "platform/engine/button.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/renderers.h"
#include "test_support.h"

namespace vantrel {
namespace {

// A menu with a counter label and a button that counts up; the harness plays it as a
// game-flow test would.
class CounterBtn : public Script {
 public:
  TextLabel* CountTxt = nullptr;
  int count = 0;
  void CounterBtnAction() { CountTxt->text = std::to_string(++count); }
};

class HarnessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.Register("Menu", [](Scene& scene) {
      GameObject* canvas = scene.CreateObject("HUDCanvas");
      canvas->AddComponent<Canvas>();
      GameObject* txt = canvas->CreateChild("CountTxt");
      txt->AddComponent<RectTransform>()->anchoredPosition = {0.0f, 400.0f};
      auto* label = txt->AddComponent<TextLabel>();
      label->text = "0";
      GameObject* btn = canvas->CreateChild("CountBtn");
      btn->AddComponent<RectTransform>()->sizeDelta = {300.0f, 120.0f};
      btn->AddComponent<Image>();
      auto* script = btn->AddComponent<CounterBtn>();
      script->CountTxt = label;
      btn->AddComponent<Button>()->onClick.AddListener([script] { script->CounterBtnAction(); });
    });
    ASSERT_TRUE(h.Start({"Menu"}));
  }
  Harness h;
};

TEST_F(HarnessTest, ClicksAButtonByNameAndReadsTheLabel) {
  EXPECT_EQ(h.LabelText("CountTxt"), "0");
  ASSERT_TRUE(h.ClickButton("CountBtn"));
  ASSERT_TRUE(h.ClickButton("CountBtn"));
  EXPECT_EQ(h.LabelText("CountTxt"), "2");
  EXPECT_FALSE(h.ClickButton("NoSuchBtn"));
  EXPECT_EQ(h.LabelText("NoSuchTxt"), std::nullopt);
}

TEST_F(HarnessTest, StepUntilStopsAtTheConditionOrTheFrameLimit) {
  const std::uint64_t start = h.engine().frameCount();
  EXPECT_TRUE(h.StepUntil([&] { return h.engine().frameCount() >= start + 5; }, 100));
  EXPECT_EQ(h.engine().frameCount(), start + 5);
  EXPECT_FALSE(h.StepUntil([] { return false; }, 10));
  EXPECT_EQ(h.engine().frameCount(), start + 15);
}

TEST_F(HarnessTest, HeadlessFramesAreDrawnButCannotBeSaved) {
  h.Step();
  const FrameStats stats = h.engine().backend().GetFrameStats();
  // The button's rectangle, and the label's text.
  EXPECT_EQ(stats.rects, 1);
  EXPECT_EQ(stats.texts, 1);
  EXPECT_FALSE(h.WritePng(::testing::TempDir() + "/headless.png"));
}

}  // namespace
}  // namespace vantrel
