/*
 * Checks the shell and HUD widgets, mostly in a canvas scene that each test fills through a
 * callback given to Start. Start also makes a loader scene whose SceneLoadManager carries the
 * scales a test hands over; named HUD elements take their beginning size from there, and with an
 * empty list they keep the authored one. The tests then call actions or start routines on the
 * engine, step the harness in sixtieths of a second, and compare the state part-way and at the
 * end.
 */
#include <gtest/gtest.h>

#include <vector>

#include "board/game_over_panel_controller.h"
#include "board/game_panel_controller.h"
#include "board/tile_view.h"
#include "platform/engine/button.h"
#include "platform/engine/harness.h"
#include "platform/engine/renderers.h"
#include "platform/engine/ui_rect.h"
#include "platform/services/analytics_recorder.h"
#include "process_state.h"
#include "shell/axis_rotator.h"
#include "shell/btn_highlight.h"
#include "shell/fps_btn.h"
#include "shell/scaling_object_controller.h"
#include "shell/scene_load_manager.h"

namespace vantrel {
namespace {

constexpr Vector3 kZero{0.0f, 0.0f, 0.0f};

// A loader scene handing over scales, and a canvas scene of named widgets.
class WidgetTest : public ::testing::Test {
 protected:
  // Both ends are reset, so a test neither inherits state nor leaves any. TearDown runs while the
  // harness still exists, since members are destroyed after it.
  void SetUp() override { testing::ResetProcessState(); }
  void TearDown() override { testing::ResetProcessState(); }

  // The build callback runs before Start returns, so the pointers a test fills by reference can be
  // used right after the call. The loader scene is listed first so that the scales exist when the
  // canvas is built.
  void Start(std::vector<Vector3> handed, const std::function<void(SceneObject& canvas)>& build) {
    harness.Register("Start", [handed](Scene& scene) {
      SceneObject* loader = scene.CreateObject("SceneLoadManager");
      loader->SetTag("SceneLoadManager");
      auto* manager = loader->AddComponent<SceneLoadManager>();
      manager->gamePanelScales = handed;
      // Only the loader's record is wanted here: the test opens the scenes itself.
      manager->firstScene.clear();
    });
    harness.Register("Widgets", [build](Scene& scene) {
      SceneObject* canvas = scene.CreateObject("HUDCanvas");
      canvas->AddComponent<Canvas>();
      build(*canvas);
    });
    ASSERT_TRUE(harness.Start({"Start", "Widgets"}));
  }

  // The name decides which handed scale applies: HandOverIndex turns it into a position in the
  // list, and a name it does not know keeps `authored`.
  static ScalingObjectController* Scaling(SceneObject& parent, const std::string& name,
                                          Vector3 authored, bool scaleUpOnStart) {
    SceneObject* object = parent.CreateChild(name);
    object->AddComponent<UiRect>();
    object->transform().SetLocalScale(authored);
    auto* scaling = object->AddComponent<ScalingObjectController>();
    scaling->scaleUpOnStart = scaleUpOnStart;
    return scaling;
  }

  Harness harness;
};

// The index is a position in gamePanelScales, so the order of that list and this table must change
// together. The match is exact: `menubtn` differs only in case and gives -1.
TEST(ScalingObjectControllerTable, NamesTheSixHudPositions) {
  const std::vector<std::pair<const char*, int>> table = {
      {"MenuBtn", 0},    {"MuteBtn", 1},     {"ScoreTxt", 2},  {"ObjectiveTxt", 3},
      {"EndGameBtn", 4}, {"CurrencyTxt", 5}, {"ScoreEnd", -1}, {"menubtn", -1}};
  for (const auto& [name, index] : table) {
    EXPECT_EQ(ScalingObjectController::HandOverIndex(name), index) << name;
  }
}

TEST_F(WidgetTest, HudElementsTakeTheHandedOverScales) {
  std::vector<ScalingObjectController*> hud;
  ScalingObjectController* other = nullptr;
  // Six different scales, so an element that took its neighbour's entry would fail the check.
  const std::vector<Vector3> handed = {{0.1f, 0.1f, 1.0f}, {0.2f, 0.2f, 1.0f}, {0.3f, 0.3f, 1.0f},
                                       {0.4f, 0.4f, 1.0f}, {0.5f, 0.5f, 1.0f}, {0.6f, 0.6f, 1.0f}};
  Start(handed, [&](SceneObject& canvas) {
    for (const char* name :
         {"MenuBtn", "MuteBtn", "ScoreTxt", "ObjectiveTxt", "EndGameBtn", "CurrencyTxt"}) {
      hud.push_back(Scaling(canvas, name, {1.0f, 1.0f, 1.0f}, false));
    }
    other = Scaling(canvas, "Other", {0.7f, 0.7f, 1.0f}, false);
  });
  for (std::size_t i = 0; i < hud.size(); ++i) {
    EXPECT_EQ(hud[i]->transform().localScale(), handed[i]) << hud[i]->sceneObject().name();
  }
  EXPECT_EQ(other->transform().localScale(), (Vector3{0.7f, 0.7f, 1.0f}));
}

TEST_F(WidgetTest, WithoutHandedScalesTheAuthoredScaleStays) {
  ScalingObjectController* menu = nullptr;
  // MenuBtn maps to index 0, but an empty list has no entry there. The 40 steps show that nothing
  // starts to scale it later either.
  Start({}, [&](SceneObject& canvas) {
    menu = Scaling(canvas, "MenuBtn", {0.5f, 0.5f, 1.0f}, false);
  });
  harness.Step(40);
  EXPECT_EQ(menu->transform().localScale(), (Vector3{0.5f, 0.5f, 1.0f}));
}

TEST_F(WidgetTest, CollapsedElementsScaleInOnlyWhenAsked) {
  ScalingObjectController* grows = nullptr;
  ScalingObjectController* stays = nullptr;
  ScalingObjectController* full = nullptr;
  // Only index 2, ScoreTxt, is handed a full scale. So MenuBtn is collapsed and asked to grow,
  // MuteBtn is collapsed but not asked, and ScoreTxt is asked but has nothing left to grow.
  Start({kZero, kZero, {1.0f, 1.0f, 1.0f}, kZero, kZero, kZero}, [&](SceneObject& canvas) {
    grows = Scaling(canvas, "MenuBtn", {1.0f, 1.0f, 1.0f}, true);
    stays = Scaling(canvas, "MuteBtn", {1.0f, 1.0f, 1.0f}, false);
    full = Scaling(canvas, "ScoreTxt", {1.0f, 1.0f, 1.0f}, true);
  });
  harness.Step(2);
  EXPECT_GT(grows->transform().localScale().x, 0.0f);
  EXPECT_LT(grows->transform().localScale().x, 1.0f);
  EXPECT_EQ(harness.engine().tweens().ActiveCount(), 1u) << "only the collapsed one animates";
  harness.Step(30);
  EXPECT_EQ(grows->transform().localScale(), TileView::ACTIVE_SIZE);
  EXPECT_EQ(stays->transform().localScale(), kZero);
  EXPECT_EQ(full->transform().localScale(), TileView::ACTIVE_SIZE);
}

// A press that changes panels waits for rest: the first frames of a shrink look full-sized
// but are not, while the last frames of a growth may be taken.
TEST_F(WidgetTest, APanelIsAtFullSizeOnlyWhenNotShrinking) {
  ScalingObjectController* panel = nullptr;
  Start({}, [&](SceneObject& canvas) { panel = Scaling(canvas, "Panel", kZero, false); });
  EXPECT_FALSE(panel->AtFullSize());
  harness.engine().routines().Start(panel->ScaleIn(), panel);
  ASSERT_TRUE(harness.StepUntil([panel] { return panel->AtFullSize(); }, 40));
  EXPECT_TRUE(panel->IsScaling()) << "taken before the growth's very end";
  harness.Step(30);
  EXPECT_TRUE(panel->IsFullyShown());

  // AtFullSize is false one frame into the shrink, at a scale still above 0.999, and false after
  // its end. The scale alone cannot give that answer; the direction of the running tween counts
  // too.
  harness.engine().routines().Start(panel->ScaleOut(), panel);
  harness.Step();
  EXPECT_GT(panel->transform().localScale().x, 0.999f);
  EXPECT_FALSE(panel->AtFullSize());
  EXPECT_FALSE(panel->IsFullyShown());
  harness.Step(40);
  EXPECT_FALSE(panel->AtFullSize());

  // Grown back first, so that being hidden is the only difference: AtFullSize ignores whether the
  // object is active, while IsFullyShown requires it.
  harness.engine().routines().Start(panel->ScaleIn(), panel);
  harness.Step(40);
  panel->sceneObject().SetActive(false);
  EXPECT_TRUE(panel->AtFullSize());
  EXPECT_FALSE(panel->IsFullyShown()) << "hidden";
}

TEST_F(WidgetTest, FrameRateButtonSwitchesBetweenThirtyAndSixty) {
  AnalyticsRecorder analytics;
  FPSBtn* fps = nullptr;
  TextLabel* label = nullptr;
  Start({}, [&](SceneObject& canvas) {
    SceneObject* button = canvas.CreateChild("FPSBtn");
    label = button->AddComponent<TextLabel>();
    fps = button->AddComponent<FPSBtn>();
    fps->FPSText = label;
    fps->analytics = &analytics;
  });
  // The label has its text after the first frame. From then on a click changes label and target
  // rate at once, so no step is needed between the action and the checks.
  harness.Step();
  EXPECT_EQ(label->text, "60");
  fps->FPSBtnAction();
  EXPECT_EQ(label->text, "30");
  EXPECT_EQ(harness.engine().targetFrameRate(), 30);
  fps->FPSBtnAction();
  EXPECT_EQ(label->text, "60");
  EXPECT_EQ(harness.engine().targetFrameRate(), 60);
  EXPECT_EQ(analytics.events, (std::vector<AnalyticsEvent>{DesignEvent{"Button:FPS:30"},
                                                           DesignEvent{"Button:FPS:60"}}));
}

TEST_F(WidgetTest, AxisRotatorTurnsByAxisTimesTimeTimesSmooth) {
  AxisRotator* rotator = nullptr;
  Start({}, [&](SceneObject& canvas) {
    rotator = canvas.CreateChild("Spinner")->AddComponent<AxisRotator>();
    rotator->Axis = {0.0f, 0.0f, 90.0f};
    rotator->smooth = 2.0f;
  });
  // 30 steps are half a second: 90 degrees a second times smooth 2 times 0.5 gives 90 degrees. The
  // tolerance takes up the rounding of 30 small turns.
  harness.Step(30);
  EXPECT_NEAR(rotator->transform().localEulerAngles().z, 90.0f, 0.01f);
  EXPECT_EQ(rotator->transform().localEulerAngles().x, 0.0f);
}

TEST_F(WidgetTest, HighlightSelectsTheButtonWhileThePointerIsOver) {
  Button* button = nullptr;
  Start({}, [&](SceneObject& canvas) {
    SceneObject* object = canvas.CreateChild("HighlightBtn");
    object->AddComponent<UiRect>()->size = {400.0f, 200.0f};
    object->AddComponent<Image>();
    object->AddComponent<BtnHighlight>();
    button = object->AddComponent<Button>();
  });
  harness.Step();
  // Positions are written in canvas units and multiplied by the canvas scale to reach screen
  // pixels. The button is 400 by 200 around the centre (540, 960), so it spans 340 to 740 across
  // and 860 to 1060 down; (100, 100) lies outside it.
  const float k = harness.engine().screen().canvasScale();
  harness.MoveScreen({540.0f * k, 960.0f * k});
  harness.Step();
  EXPECT_TRUE(button->isSelected());
  harness.MoveScreen({100.0f * k, 100.0f * k});
  harness.Step();
  EXPECT_FALSE(button->isSelected());
}

TEST_F(WidgetTest, GamePanelReportsScalesAndMinimizesTogether) {
  GamePanelController* panel = nullptr;
  Start({}, [&](SceneObject& canvas) {
    SceneObject* hud = canvas.CreateChild("HUD");
    panel = hud->AddComponent<GamePanelController>();
    for (float s : {1.0f, 0.5f, 0.0f}) {
      SceneObject* object = hud->CreateChild("Element");
      object->transform().SetLocalScale({s, s, 1.0f});
      panel->scalingObjects.push_back(object);
    }
  });
  EXPECT_EQ(panel->GetObjectScales(),
            (std::vector<Vector3>{{1.0f, 1.0f, 1.0f}, {0.5f, 0.5f, 1.0f}, {0.0f, 0.0f, 1.0f}}));
  // The elements begin at 1, 0.5 and 0. The routine is still running after 15 steps and leaves all
  // three at SPAWN_SIZE, so the one already at zero does not end it early.
  const RoutineHandle minimize = harness.engine().routines().Start(panel->Minimize(), panel);
  harness.Step(15);
  EXPECT_TRUE(minimize.IsRunning());
  ASSERT_TRUE(harness.StepUntil([&] { return !minimize.IsRunning(); }, 40));
  for (const Vector3& scale : panel->GetObjectScales()) EXPECT_EQ(scale, TileView::SPAWN_SIZE);
}

TEST_F(WidgetTest, DeadBoardPanelShowsForAboutOneAndAHalfSeconds) {
  GameOverPanelController* panel = nullptr;
  Start({}, [&](SceneObject& canvas) {
    SceneObject* object = canvas.CreateChild("GameOverPanel");
    object->transform().SetLocalScale(TileView::SPAWN_SIZE);
    panel = object->AddComponent<GameOverPanelController>();
    object->SetActive(false);
  });
  // The panel begins inactive, and the routine's first part runs within Start: the object is
  // active before any step.
  const RoutineHandle animate = harness.engine().routines().Start(panel->Animate(), nullptr);
  EXPECT_TRUE(panel->sceneObject().activeSelf());
  harness.Step(31);
  EXPECT_EQ(panel->transform().localScale(), TileView::ACTIVE_SIZE);
  // The growth is over after 31 steps, just past half a second, and the panel then stays up for a
  // while. At most 31 + 70 = 101 steps are allowed, about 1.68 seconds, so together with the lower
  // bound the notice lasts between 1.5 and 1.7 seconds. The 1e-9 absorbs rounding in the summed
  // frame times.
  ASSERT_TRUE(harness.StepUntil([&] { return !animate.IsRunning(); }, 70));
  EXPECT_GE(harness.engine().time(), 1.5 - 1e-9);
  EXPECT_FALSE(panel->sceneObject().activeSelf());
  EXPECT_EQ(panel->transform().localScale(), TileView::SPAWN_SIZE);
}

TEST_F(WidgetTest, StoppingTheDeadBoardPanelHoldsItsScalingAndEndsTheNotice) {
  GameOverPanelController* panel = nullptr;
  Start({}, [&](SceneObject& canvas) {
    SceneObject* object = canvas.CreateChild("GameOverPanel");
    object->transform().SetLocalScale(TileView::SPAWN_SIZE);
    panel = object->AddComponent<GameOverPanelController>();
  });
  // The handle is kept in the panel's own field, through which the routine is seen to end once
  // StopAnimation has run.
  panel->notificationRoutine = harness.engine().routines().Start(panel->Animate(), nullptr);
  harness.Step(10);
  panel->StopAnimation();
  EXPECT_FALSE(panel->notificationRoutine.IsRunning());
  // The tween is paused, not killed: it still exists but no longer advances. Ten steps in, the
  // growth was only about a third done, and 60 more would have finished it had it kept playing.
  // The panel also stays active, because the routine ended before the part that hides it.
  EXPECT_TRUE(panel->scalingTween.IsActive());
  EXPECT_FALSE(panel->scalingTween.IsPlaying());
  const Vector3 held = panel->transform().localScale();
  harness.Step(60);
  EXPECT_EQ(panel->transform().localScale(), held);
  EXPECT_TRUE(panel->sceneObject().activeSelf());
}

}  // namespace
}  // namespace vantrel
