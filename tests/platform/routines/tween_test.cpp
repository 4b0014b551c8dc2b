/*
 * Steps a TweenManager by hand and checks what its tweens write through their setters and what
 * their handles report. The tests follow a tween from its delay, through shaped or stepped
 * progress, to completion, pause, kill or the death of a linked object. They also start and kill
 * tweens from inside callbacks, which run while the manager is advancing.
 */
#include "platform/routines/tween.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "platform/routines/easing.h"
#include "platform/routines/tween_manager.h"

namespace vantrel {
namespace {

class TweenTest : public ::testing::Test {
 protected:
  // Linear unless told otherwise, so expected values are plain proportions; ToFloat itself
  // defaults to OutQuad, which has a test of its own.
  TweenHandle Tween(float target, double duration, Ease ease = Ease::Linear) {
    return tweens.ToFloat([this] { return value; },
                          [this](float v) {
                            value = v;
                            ++writes;
                          },
                          target, duration, ease);
  }

  TweenManager tweens;
  // Starting at 2 makes a tween to 12 cover exactly 10 units, so half way is 7.
  float value = 2.0f;
  int writes = 0;
};

TEST_F(TweenTest, ValuesAtChosenTimesFollowEachShape) {
  const Ease shapes[] = {Ease::Linear,   Ease::InOutSine, Ease::OutQuad,
                         Ease::OutCubic, Ease::InCubic,   Ease::InOutCubic,
                         Ease::OutBack,  Ease::InBack,    Ease::OutQuart};
  for (Ease shape : shapes) {
    value = 2.0f;
    Tween(12.0f, 2.0, shape);
    double now = 0.0;
    for (double t : {0.2, 0.5, 1.0, 1.5, 1.8}) {
      // Advance takes the time passed since the last call, while the list holds times since the
      // start.
      tweens.Advance(t - now);
      now = t;
      EXPECT_NEAR(value, 2.0 + 10.0 * EaseAt(shape, t / 2.0), 1e-5)
          << static_cast<int>(shape) << " at " << t;
    }
    // Runs well past the 2 s duration, so the value must land on the target exactly. It also ends
    // this tween before the next shape starts on the same value.
    tweens.Advance(1.0);
    EXPECT_EQ(value, 12.0f);
  }
}

TEST_F(TweenTest, DefaultShapeIsOutQuad) {
  tweens.ToFloat([this] { return value; }, [this](float v) { value = v; }, 12.0f, 1.0);
  tweens.Advance(0.5);
  // OutQuad at half time is 0.5 * (2 - 0.5) = 0.75, so the value is 9.5 where a linear tween would
  // give 7.
  EXPECT_NEAR(value, 2.0 + 10.0 * 0.75, 1e-5);
}

TEST_F(TweenTest, ASteppedTweenMovesOnlyAtItsStepsAndTellsWhenTheNextComes) {
  EXPECT_EQ(tweens.NextStepIn(), std::numeric_limits<double>::infinity());
  // 0 to 10 over 1 s in steps of a quarter second, driven by frames of 1/60 s.
  value = 0.0f;
  Tween(10.0f, 1.0).SetStepRate(4.0);
  std::vector<float> seen;
  for (int frame = 1; frame <= 60; ++frame) {
    tweens.Advance(1.0 / 60.0);
    if (seen.empty() || seen.back() != value) seen.push_back(value);
    if (frame == 20) {
      // Frame 20 is 5 frames past the step at 0.25 s (frame 15), so 10 frames, about 0.167 s,
      // remain until the step at 0.5 s.
      EXPECT_NEAR(tweens.NextStepIn(), 0.25 - 1.0 / 60.0 * 5, 1e-9);
    }
  }
  // The leading 0 is the value held before the first step. Changes between steps would show up
  // here as extra entries.
  EXPECT_EQ(seen, (std::vector<float>{0.0f, 2.5f, 5.0f, 7.5f, 10.0f}));
  EXPECT_EQ(tweens.NextStepIn(), std::numeric_limits<double>::infinity());

  // One that moves every frame wants the next frame.
  Tween(20.0f, 1.0);
  // Zero asks for the very next frame, while infinity, as above, means that no tween is waiting
  // for one.
  EXPECT_EQ(tweens.NextStepIn(), 0.0);
}

TEST_F(TweenTest, ASteppedTweenReachesAStepWokenAHairBeforeIt) {
  value = 0.0f;
  Tween(10.0f, 1.0).SetStepRate(4.0);
  tweens.Advance(0.0);
  // A loop that rested until the next step may wake a little short of it.
  tweens.Advance(tweens.NextStepIn() - 0.0005);
  // Exactly 2.5, the value of the step itself, not the 2.495 that the time of 0.2495 s would give.
  EXPECT_EQ(value, 2.5f);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayIsOver) {
  Tween(10.0f, 1.0).SetDelay(0.5);
  tweens.Advance(0.25);
  EXPECT_EQ(writes, 0);
  value = 6.0f;         // changed during the delay: the tween starts from here
  // The 0.75 s so far less the 0.5 s delay leaves 0.25 s: the part of a frame that outlasts the
  // delay counts towards the tween.
  tweens.Advance(0.5);  // 0.25 s into the tween
  EXPECT_NEAR(value, 6.0 + 4.0 * 0.25, 1e-5);
}

TEST_F(TweenTest, CompletesExactlyOnTargetAndCallsBackOnce) {
  int completions = 0;
  const TweenHandle tween = Tween(7.3f, 0.3, Ease::InOutSine);
  tween.OnComplete([&] { ++completions; });
  // 30 frames make 0.5 s, well past the 0.3 s duration, so a callback repeated after the end would
  // be counted.
  for (int i = 0; i < 30; ++i) tweens.Advance(1.0 / 60.0);
  EXPECT_EQ(value, 7.3f);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(tween.IsComplete());
  EXPECT_FALSE(tween.IsActive());
  EXPECT_FALSE(tween.IsPlaying());
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, PauseHoldsAndPlayResumesMidway) {
  const TweenHandle tween = Tween(12.0f, 1.0);
  tweens.Advance(0.4);
  tween.Pause();
  EXPECT_TRUE(tween.IsActive());
  EXPECT_FALSE(tween.IsPlaying());
  // Paused time does not count: progress stays at 0.4, goes on to 0.7 after Play, and the last 0.4
  // s carries it past the end.
  tweens.Advance(5.0);
  EXPECT_NEAR(value, 6.0, 1e-5);
  tween.Play();
  tweens.Advance(0.3);
  EXPECT_NEAR(value, 9.0, 1e-5);
  tweens.Advance(0.4);
  EXPECT_TRUE(tween.IsComplete());
  EXPECT_EQ(value, 12.0f);
}

TEST_F(TweenTest, KillStopsWhereItStandsAndTheHandleStaysSafe) {
  int completions = 0;
  const TweenHandle tween = Tween(12.0f, 1.0);
  tween.OnComplete([&] { ++completions; });
  tweens.Advance(0.5);
  tween.Kill();
  tweens.Advance(1.0);
  EXPECT_NEAR(value, 7.0, 1e-5);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_FALSE(tween.IsComplete());
  // A killed tween can be neither resumed nor completed through its old handle; each of these
  // calls leaves the value at 7.
  tween.Play();
  tween.Complete();
  tween.Kill();
  tweens.Advance(1.0);
  EXPECT_NEAR(value, 7.0, 1e-5);
  EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, CompleteJumpsToTheEndEvenBeforeItStarted) {
  int completions = 0;
  const TweenHandle tween = Tween(4.0f, 1.0);
  tween.SetDelay(3.0).OnComplete([&] { ++completions; });
  // Takes effect within the call: the target is written and the callback has run without an
  // Advance, although the delay of 3 s has not begun to pass.
  tween.Complete();
  EXPECT_EQ(value, 4.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(tween.IsComplete());
}

TEST_F(TweenTest, ZeroDurationEndsOnTheFirstStep) {
  const TweenHandle tween = Tween(5.0f, 0.0);
  EXPECT_EQ(value, 2.0f);
  // Creating the tween writes nothing, even with no duration; the end comes with the next Advance,
  // and one of zero seconds is enough.
  tweens.Advance(0.0);
  EXPECT_EQ(value, 5.0f);
  EXPECT_TRUE(tween.IsComplete());
}

TEST_F(TweenTest, EmptyHandleAnswersFalse) {
  const TweenHandle none;
  EXPECT_FALSE(none);
  EXPECT_FALSE(none.IsActive());
  EXPECT_FALSE(none.IsPlaying());
  EXPECT_FALSE(none.IsComplete());
  EXPECT_EQ(none.Duration(), 0.0);
  none.Play();
  none.Kill();
}

TEST_F(TweenTest, LinkedTweenOfADeadObjectIsKilledWithoutTouchingIt) {
  auto target = std::make_shared<float>(0.0f);
  // The lambdas hold a plain pointer because a captured shared_ptr would keep the object alive,
  // and the reset below would not destroy it.
  float* raw = target.get();
  int completions = 0;
  const TweenHandle tween =
      tweens.ToFloat([raw] { return *raw; }, [raw](float v) { *raw = v; }, 1.0f, 1.0);
  tween.SetLink(target).OnComplete([&] { ++completions; });
  tweens.Advance(0.5);
  EXPECT_GT(*target, 0.0f);
  target.reset();  // the object dies; a touch would be a use after free
  // The handle reports the death at once, before an Advance has had the chance to drop the tween.
  EXPECT_FALSE(tween.IsActive());
  tweens.Advance(0.6);
  EXPECT_FALSE(tween.IsComplete());
  EXPECT_EQ(completions, 0);
  tween.Complete();
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, CallbackMayStartTheNextTween) {
  std::vector<float> ends;
  std::function<void()> again;
  int rounds = 0;
  // Captures itself by reference so that it can hand itself to the next tween. The value goes 2 to
  // 3, 4 and 5, and the third call starts nothing more.
  again = [&] {
    ends.push_back(value);
    if (++rounds < 3) Tween(value + 1.0f, 0.1).OnComplete(again);
  };
  Tween(3.0f, 0.1).OnComplete(again);
  for (int i = 0; i < 10; ++i) tweens.Advance(0.1);
  EXPECT_EQ(ends, (std::vector<float>{3.0f, 4.0f, 5.0f}));
}

TEST_F(TweenTest, Float3TweenMovesAllAxesWithOneProgress) {
  Float3 scale{1.0f, 1.0f, 1.0f};
  const TweenHandle tween =
      tweens.ToFloat3([&] { return scale; }, [&](const Float3& s) { scale = s; },
                      Float3{0.0f, 0.0f, 1.0f}, 0.5, Ease::InCubic);
  EXPECT_EQ(tween.Duration(), 0.5);
  tweens.Advance(0.25);
  // Half the duration under InCubic is 0.5 cubed, 0.125 of the way from 1 to 0. The third axis
  // starts on its target and must not drift.
  EXPECT_NEAR(scale[0], 1.0 - 0.125, 1e-6);
  EXPECT_NEAR(scale[1], 1.0 - 0.125, 1e-6);
  EXPECT_EQ(scale[2], 1.0f);
  tweens.Advance(0.25);
  EXPECT_EQ(scale, (Float3{0.0f, 0.0f, 1.0f}));
}

TEST_F(TweenTest, KillFromInsideTheSetterIsSafe) {
  TweenHandle tween;
  tween = tweens.ToFloat([this] { return value; },
                         [&](float v) {
                           value = v;
                           // The kill comes while the manager is still inside this tween's own
                           // step. The first Advance has written 7 by then, and the second must
                           // write nothing.
                           tween.Kill();
                         },
                         12.0f, 1.0, Ease::Linear);
  tweens.Advance(0.5);
  tweens.Advance(0.5);
  EXPECT_NEAR(value, 7.0, 1e-5);
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, CapacityIsReserved) {
  tweens.SetCapacity(500, 50);
  // Room for both arguments together: 500 + 50.
  EXPECT_GE(tweens.Capacity(), 550u);
}

}  // namespace
}  // namespace vantrel
