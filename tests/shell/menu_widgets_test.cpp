/*
 * Checks the main menu's panel switch, its Escape key and its sliding background on a small
 * hand-built canvas. Opening or closing the settings shrinks one panel and then grows the other,
 * with both active for part of the way. Escape goes through a list of sub-panels, each with a test
 * for being shown and an action that closes it. The button actions start work that goes on over
 * later frames, so the tests step the engine and watch the isOpening and isClosing flags.
 */
#include <gtest/gtest.h>

#include "board/tile_view.h"
#include "platform/engine/harness.h"
#include "platform/engine/renderers.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/ui_rect.h"
#include "process_state.h"
#include "shell/background_mover.h"
#include "shell/main_menu_settings_btn.h"
#include "shell/scaling_object_controller.h"
#include "shell/sub_panel_escape.h"

namespace vantrel {
namespace {

// A canvas with a main panel, a hidden settings panel and their two buttons, and a
// background stretched over the canvas.
class MenuWidgetTest : public ::testing::Test {
 protected:
  // Process-wide state is reset before and after each test, so that neither an earlier test nor
  // this one leaks into the next.
  void SetUp() override {
    testing::ResetProcessState();
    harness.Register("Menu", [this](Scene& scene) {
      SceneObject* canvas = scene.CreateObject("MenuCanvas");
      canvas->AddComponent<Canvas>();
      canvas->AddComponent<UiRect>()->size = {1080.0f, 1920.0f};
      SceneObject* background = canvas->CreateChild("Background");
      auto* rect = background->AddComponent<UiRect>();
      rect->anchorMin = {0.0f, 0.0f};
      rect->anchorMax = {1.0f, 1.0f};
      rect->size = {0.0f, -40.0f};
      bgMover = background->AddComponent<BackgroundMover>();
      bgMover->target = -1080.0f;
      mainPanel = Panel(*canvas, "MainMenuPanel", true);
      settingsPanel = Panel(*canvas, "SettingsPanel", false);
      open = mainPanel->sceneObject()
                 .CreateChild("MainMenuSettingsBtn")
                 ->AddComponent<MainMenuSettingsBtn>();
      back = settingsPanel->sceneObject()
                 .CreateChild("SettingsBackBtn")
                 ->AddComponent<SettingsBackBtn>();
      // Both buttons work on the same pair of panels, one in each direction.
      open->mainMenuPanel = back->mainMenuPanel = mainPanel;
      open->settingsPanel = back->settingsPanel = settingsPanel;
      escape = canvas->AddComponent<SubPanelEscape>();
      // The two lambdas read the fixture's fields when Escape is handled, not when the entry is
      // added.
      escape->subPanels.push_back({"settings", [this] { return SettingsShown(); },
                                   [this] { back->SettingsBackBtnAction(); }});
    });
    ASSERT_TRUE(harness.Start({"Menu"}));
  }
  void TearDown() override { testing::ResetProcessState(); }

  static ScalingObjectController* Panel(SceneObject& canvas, const char* name, bool shown) {
    SceneObject* object = canvas.CreateChild(name);
    object->AddComponent<UiRect>();
    // Scale and active state are set to match: a shown panel starts at full size, a hidden one at
    // the size it grows from.
    object->transform().SetLocalScale(shown ? TileView::ACTIVE_SIZE : TileView::SPAWN_SIZE);
    object->SetActive(shown);
    return object->AddComponent<ScalingObjectController>();
  }

  // Both conditions are needed. During a change-over both panels are active, and Escape must not
  // count the settings as shown yet.
  bool SettingsShown() const {
    return settingsPanel->sceneObject().activeSelf() && !mainPanel->sceneObject().activeSelf();
  }
  float Scale(const ScalingObjectController* panel) const {
    return panel->transform().localScale().x;
  }
  // The key is just queued, so a frame has to run before it has any effect.
  void PressEscape() {
    WindowEvent key;
    key.type = WindowEvent::Type::KeyDown;
    key.key = Key::Escape;
    harness.engine().input().Queue(key);
    harness.Step();
  }

  Harness harness;
  BackgroundMover* bgMover = nullptr;
  ScalingObjectController* mainPanel = nullptr;
  ScalingObjectController* settingsPanel = nullptr;
  MainMenuSettingsBtn* open = nullptr;
  SettingsBackBtn* back = nullptr;
  SubPanelEscape* escape = nullptr;
};

TEST_F(MenuWidgetTest, SettingsOpenAfterTheMenuHasShrunkAndASecondClickIsIgnored) {
  open->MainMenuSettingsBtnAction();
  EXPECT_TRUE(open->isOpening);
  harness.Step(15);
  open->MainMenuSettingsBtnAction();  // ignored: the shrink does not start again
  // 31 frames in all since the first click, just past a shrink of about half a second. Had the
  // click at frame 15 started it again, the scale would not be 0 yet.
  harness.Step(16);
  EXPECT_EQ(Scale(mainPanel), 0.0f);
  EXPECT_TRUE(settingsPanel->sceneObject().activeSelf());
  EXPECT_TRUE(mainPanel->sceneObject().activeSelf());  // until the settings have grown
  // Another 31 frames for the settings to grow; after that the main panel is switched off.
  harness.Step(31);
  EXPECT_FALSE(open->isOpening);
  EXPECT_TRUE(SettingsShown());
  EXPECT_EQ(Scale(settingsPanel), 1.0f);
}

TEST_F(MenuWidgetTest, BackShrinksTheSettingsAndGrowsTheMenuAgain) {
  open->MainMenuSettingsBtnAction();
  ASSERT_TRUE(harness.StepUntil([this] { return !open->isOpening; }, 120));
  back->SettingsBackBtnAction();
  harness.Step(10);
  back->SettingsBackBtnAction();  // ignored
  ASSERT_TRUE(harness.StepUntil([this] { return !back->isClosing; }, 120));
  EXPECT_FALSE(settingsPanel->sceneObject().activeSelf());
  EXPECT_TRUE(mainPanel->sceneObject().activeSelf());
  EXPECT_EQ(Scale(mainPanel), 1.0f);
  EXPECT_EQ(Scale(settingsPanel), 0.0f);
}

TEST_F(MenuWidgetTest, EscapeClosesTheSettingsAndDoesNothingOnTheMainPanel) {
  // With the main panel up, the entry's test is false, so no close action runs and the 60 frames
  // change nothing.
  PressEscape();
  harness.Step(60);
  EXPECT_TRUE(mainPanel->sceneObject().activeSelf());
  EXPECT_FALSE(settingsPanel->sceneObject().activeSelf());
  EXPECT_EQ(Scale(mainPanel), 1.0f);

  open->MainMenuSettingsBtnAction();
  // Ten frames in, the main panel is still shrinking and active, so the settings don't count as
  // shown.
  harness.Step(10);
  PressEscape();  // while the panels change over: nothing yet
  EXPECT_FALSE(back->isClosing);
  ASSERT_TRUE(harness.StepUntil([this] { return SettingsShown(); }, 120));
  PressEscape();
  EXPECT_TRUE(back->isClosing);
  ASSERT_TRUE(harness.StepUntil([this] { return !back->isClosing; }, 120));
  EXPECT_TRUE(mainPanel->sceneObject().activeSelf());
  EXPECT_FALSE(settingsPanel->sceneObject().activeSelf());
}

TEST_F(MenuWidgetTest, TheBackgroundSlidesItsRightEdgeToTheTargetInOneSecond) {
  auto* rect = bgMover->sceneObject().GetComponent<UiRect>();
  EXPECT_EQ(bgMover->rect, rect);
  const float top = rect->offsetMax().y;
  bool finished = false;
  // The coroutine lambda takes its data as parameters and captures nothing: the lambda object is a
  // temporary, and captures would be gone when the routine resumes in a later frame. `finished`
  // must outlive the routine, which writes to it at the end.
  harness.engine().routines().Start(
      [](BackgroundMover& mover, bool& done) -> Routine {
        co_await mover.MoveBackground();
        done = true;
      }(*bgMover, finished),
      bgMover);
  harness.Step(30);
  // Half of the way from 0 to -1080 is -540; the margin of 30 allows for a frame more or less near
  // the fastest part of the slide.
  EXPECT_NEAR(rect->offsetMax().x, -540.0f, 30.0f);  // in-out: half-way at half time
  EXPECT_FALSE(finished);
  // 61 frames in all, one more than the second the slide takes.
  harness.Step(31);
  EXPECT_TRUE(finished);
  EXPECT_FLOAT_EQ(rect->offsetMax().x, -1080.0f);
  EXPECT_FLOAT_EQ(rect->offsetMax().y, top);
  // The left edge and the top stay where they were, so just the right edge has moved.
  EXPECT_FLOAT_EQ(rect->offsetMin().x, 0.0f);
}

}  // namespace
}  // namespace vantrel
