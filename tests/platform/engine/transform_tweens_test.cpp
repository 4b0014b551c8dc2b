/*
 * Runs tweens and shakes on a small scene and checks values midway and after the end. The scene
 * has a tile under a moved and scaled board, which separates local from world space, and a label
 * whose place is a UiRect offset instead of its transform. Tests start a tween, step the harness
 * past its duration, then compare the result exactly or within float tolerance. About 60 steps
 * make one second.
 */
#include "platform/engine/transform_tweens.h"

#include <gtest/gtest.h>

#include "platform/engine/scene_object.h"
#include "platform/engine/ui_rect.h"
#include "test_support.h"

namespace vantrel {
namespace {

class TransformTweensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.Register("S", [this](Scene& scene) {
      board = scene.CreateObject("Board");
      // Together with the scale below, this puts a tile at local x at world x 10 + 2 * local x,
      // which the world-space tween has to invert.
      board->transform().SetLocalPosition({10.0f, 0.0f, 0.0f});
      board->transform().SetLocalScale({2.0f, 2.0f, 1.0f});
      tile = board->CreateChild("Tile");
      SceneObject* canvas = scene.CreateObject("HUDCanvas");
      canvas->AddComponent<Canvas>();
      label = canvas->CreateChild("TimeTxt")->AddComponent<UiRect>();
      label->offset = {5.0f, 7.0f};
    });
    ASSERT_TRUE(h.Start({"S"}));
  }
  Harness h;
  // These three are null until h.Start runs the builder above, and point into the scene held by h.
  SceneObject* board = nullptr;
  SceneObject* tile = nullptr;
  UiRect* label = nullptr;
};

TEST_F(TransformTweensTest, AxisTweensMoveOnlyTheirAxisInTheirSpace) {
  tile->transform().SetLocalPosition({1.0f, 2.0f, 3.0f});
  TweenLocalY(*tile, 8.0f, 1.0, Ease::Linear);
  h.Step(30);
  // Thirty frames are about half of the second, and halfway from 2 to 8 is 5. One frame moves y by
  // about 0.1, so the tolerance allows for roughly one frame of drift.
  EXPECT_NEAR(tile->transform().localPosition().y, 5.0f, 0.15f);
  h.Step(40);
  EXPECT_EQ(tile->transform().localPosition(), (Vector3{1.0f, 8.0f, 3.0f}));

  // World x 20 under a parent at 10 scaled by 2 is local x 5.
  TweenPositionX(*tile, 20.0f, 0.5, Ease::OutQuad);
  h.Step(40);
  EXPECT_FLOAT_EQ(tile->transform().position().x, 20.0f);
  EXPECT_FLOAT_EQ(tile->transform().localPosition().x, 5.0f);
  EXPECT_FLOAT_EQ(tile->transform().localPosition().y, 8.0f);
}

TEST_F(TransformTweensTest, ScaleTweensReachTheirTargetAndCanBeWaitedFor) {
  TweenHandle grow = TweenScale(*tile, {0.0f, 0.0f, 1.0f}, 0.3, Ease::InCubic);
  EXPECT_NEAR(grow.Duration(), 0.3, 1e-9);
  // 0.3 s takes about 18 frames; the bound of 60 makes a tween that never ends fail here instead
  // of looping on.
  ASSERT_TRUE(h.StepUntil([&] { return !grow.IsActive(); }, 60));
  EXPECT_TRUE(grow.IsComplete());
  EXPECT_EQ(tile->transform().localScale(), (Vector3{0.0f, 0.0f, 1.0f}));
}

TEST_F(TransformTweensTest, ShakesEndWhereTheyStarted) {
  tile->transform().SetLocalPosition({3.0f, 4.0f, 0.0f});
  ShakeSettings settings;
  settings.duration = 0.5;
  settings.strength = {0.2f, 0.2f, 0.0f};
  settings.vibrato = 20;
  // Without fading the swing does not shrink towards the end, so the exact return checked below
  // must come from the shake restoring the start.
  settings.fadeOut = false;
  TweenHandle shake = ShakePosition(*tile, settings);
  h.Step(10);
  EXPECT_NE(tile->transform().localPosition(), (Vector3{3.0f, 4.0f, 0.0f}));
  EXPECT_NEAR(tile->transform().localPosition().x, 3.0f, 0.2001f);
  ShakeSettings labelShake = settings;
  labelShake.strength = {5.0f, 5.0f, 5.0f};
  TweenHandle labelHandle = ShakeOffset(*label, labelShake);
  // The tile's shake has now had 50 frames and the label's 40, both beyond the 30 or so that 0.5 s
  // needs.
  h.Step(40);
  EXPECT_TRUE(shake.IsComplete());
  EXPECT_TRUE(labelHandle.IsComplete());
  EXPECT_EQ(tile->transform().localPosition(), (Vector3{3.0f, 4.0f, 0.0f}));
  EXPECT_EQ(label->offset, (Vector2{5.0f, 7.0f}));
}

TEST_F(TransformTweensTest, ThePlaceOfAnObjectIsItsRectangleWhenItHasOne) {
  // The nonzero z shows whether the two-dimensional setter and shake below leave depth alone.
  tile->transform().SetLocalPosition({3.0f, 4.0f, 0.5f});
  SceneObject& labelObject = label->sceneObject();
  EXPECT_EQ(AnchoredOrLocalPosition(*tile), (Vector2{3.0f, 4.0f}));
  EXPECT_EQ(AnchoredOrLocalPosition(labelObject), (Vector2{5.0f, 7.0f}));

  SetAnchoredOrLocalPosition(*tile, {1.0f, 2.0f});
  SetAnchoredOrLocalPosition(labelObject, {8.0f, 9.0f});
  EXPECT_EQ(tile->transform().localPosition(), (Vector3{1.0f, 2.0f, 0.5f}));
  EXPECT_EQ(label->offset, (Vector2{8.0f, 9.0f}));

  // Kept to prove that shaking the label moves its offset and leaves its transform untouched.
  const Vector3 labelLocal = labelObject.transform().localPosition();
  const ShakeSettings steady = ShakeSettings::Steady(0.5, 3.0f, 20);
  TweenHandle shakeTile = ShakeAnchoredOrLocalPosition(*tile, steady);
  TweenHandle shakeLabel = ShakeAnchoredOrLocalPosition(labelObject, steady);
  h.Step(10);
  EXPECT_NE(tile->transform().localPosition(), (Vector3{1.0f, 2.0f, 0.5f}));
  EXPECT_FLOAT_EQ(tile->transform().localPosition().z, 0.5f);
  EXPECT_NE(label->offset, (Vector2{8.0f, 9.0f}));
  EXPECT_EQ(labelObject.transform().localPosition(), labelLocal);
  h.Step(40);
  EXPECT_TRUE(shakeTile.IsComplete());
  EXPECT_TRUE(shakeLabel.IsComplete());
  EXPECT_EQ(label->offset, (Vector2{8.0f, 9.0f}));
}

TEST(ShakeSettingsTest, ASteadyShakeStaysInThePlaneAtFullStrength) {
  // The single strength 15 is spread over x and y with 0 for z; randomness, snapping and fading
  // are not passed in, so their values below are what Steady yields by itself.
  const ShakeSettings steady = ShakeSettings::Steady(1.5, 15.0f, 1000);
  EXPECT_EQ(steady.duration, 1.5);
  EXPECT_EQ(steady.strength, (Float3{15.0f, 15.0f, 0.0f}));
  EXPECT_EQ(steady.vibrato, 1000);
  EXPECT_EQ(steady.randomness, 90.0f);
  EXPECT_FALSE(steady.snapping);
  EXPECT_FALSE(steady.fadeOut);
}

}  // namespace
}  // namespace vantrel
