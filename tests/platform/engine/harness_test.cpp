#include <gtest/gtest.h>

#include <fstream>

#include "platform/engine/button.h"
#include "platform/engine/main_loop.h"
#include "platform/engine/renderers.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/ui_rect.h"
#include "platform/media/window.h"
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
      SceneObject* canvas = scene.CreateObject("HUDCanvas");
      canvas->AddComponent<Canvas>();
      SceneObject* txt = canvas->CreateChild("CountTxt");
      txt->AddComponent<UiRect>()->offset = {0.0f, 400.0f};
      auto* label = txt->AddComponent<TextLabel>();
      label->text = "0";
      SceneObject* btn = canvas->CreateChild("CountBtn");
      btn->AddComponent<UiRect>()->size = {300.0f, 120.0f};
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
  // A label takes no pointer; a button shrunk to nothing cannot be hit.
  EXPECT_FALSE(h.ClickButton("CountTxt"));
  h.Find("CountBtn")->transform().SetLocalScale({0.0f, 0.0f, 1.0f});
  EXPECT_FALSE(h.ClickButton("CountBtn"));
  EXPECT_EQ(h.LabelText("CountTxt"), "2");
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

namespace vantrel {
namespace {

// The window backend draws for real even on SDL's dummy video driver (software renderer),
// so the harness can save what the scene looked like.
TEST(HarnessOnAWindow, WritesTheDrawnFrameAsPng) {
  WindowOptions options;
  options.width = 270;
  options.height = 480;
  options.softwareRenderer = true;
  WindowResult created = Window::Create(options);
  if (!created.window) GTEST_SKIP() << "no window: " << created.error;
  Harness h(created.window->Backend());
  h.Register("S", [](Scene& scene) {
    SceneObject* canvas = scene.CreateObject("HUDCanvas");
    canvas->AddComponent<Canvas>();
    SceneObject* panel = canvas->CreateChild("Panel");
    panel->AddComponent<UiRect>()->size = {540.0f, 960.0f};
    panel->AddComponent<Image>()->color = {200, 30, 30, 255};
  });
  ASSERT_TRUE(h.Start({"S"}));
  const std::string path = ::testing::TempDir() + "/harness_frame.png";
  ASSERT_TRUE(h.WritePng(path));
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> head(24);
  in.read(reinterpret_cast<char*>(head.data()), 24);
  ASSERT_TRUE(in);
  EXPECT_EQ(std::string(head.begin() + 1, head.begin() + 4), "PNG");
  // The header's width and height (big-endian) are the window's drawable size.
  const auto be32 = [&](int at) {
    return (head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3];
  };
  const OutputSize size = created.window->GetOutputSize();
  EXPECT_EQ(be32(16), size.width);
  EXPECT_EQ(be32(20), size.height);
}

TEST(MainLoop, RunsFramesOnTheRealClockUntilToldToStop) {
  WindowOptions options;
  options.width = 90;
  options.height = 160;
  options.softwareRenderer = true;
  WindowResult created = Window::Create(options);
  if (!created.window) GTEST_SKIP() << "no window: " << created.error;
  Engine engine(created.window->Backend());
  MainLoopOptions loop;
  // An empty engine has nothing to wait for: resting would wait for input for ever.
  loop.restWhenIdle = false;
  loop.maxFrames = 3;
  EXPECT_EQ(RunMainLoop(engine, *created.window, loop), 3);
  EXPECT_EQ(engine.frameCount(), 3u);
  engine.SetTargetFrameRate(30);
  int asked = 0;
  loop.maxFrames = 0;
  loop.afterFrame = [&] { return ++asked == 2; };
  EXPECT_EQ(RunMainLoop(engine, *created.window, loop), 2);
  EXPECT_GT(engine.time(), 0.0);
  EXPECT_LE(engine.clock().DeltaTime(), kMaxFrameStep);
}

}  // namespace
}  // namespace vantrel
