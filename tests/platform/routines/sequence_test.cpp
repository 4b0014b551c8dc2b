/*
 * Builds sequences out of short linear tweens and reads their values at chosen times to check
 * start times, pausing, killing and completion. Because a linear value grows evenly from its
 * start, one reading shows how far a tween has got. Tweens are made by the manager, handed to a
 * sequence with Join, Append or Insert, and from then on follow the sequence's time. Advancing the
 * manager is what moves them all.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "platform/routines/tween.h"
#include "platform/routines/tween_manager.h"

namespace vantrel {
namespace {

// Linear tweens of 0 -> 1 over 0.2 s, so that a value read at any time tells when its tween
// started.
class SequenceTest : public ::testing::Test {
 protected:
  static constexpr double kSlide = 0.2;

  // Each tween reads and writes only its own slot in values, so i must be below 4 and a slot
  // should serve one tween per test.
  TweenHandle Slide(std::size_t i) {
    return tweens.ToFloat([this, i] { return values[i]; }, [this, i](float v) { values[i] = v; },
                          1.0f, kSlide, Ease::Linear);
  }

  // Turns an absolute time into the step that Advance expects. Times within a test must therefore
  // not go backwards.
  void AdvanceTo(double t) {
    tweens.Advance(t - now);
    now = t;
  }

  TweenManager tweens;
  std::array<float, 4> values{};
  double now = 0.0;
};

TEST_F(SequenceTest, JoinedDelaysAddUp) {
  // Delays d/6, 2d/6 and 3d/6 after an undelayed first tween: starts at 0, d/6, 3d/6, d.
  const double d = kSlide;
  // With d = 0.2 the starts are 0, 0.033, 0.1 and 0.2, as each joined delay counts from the
  // previous tween's start. The last tween ends at 0.2 + 0.2 = 0.4.
  const SequenceHandle sequence = tweens.NewSequence();
  EXPECT_TRUE(sequence.Join(Slide(0)));
  EXPECT_TRUE(sequence.Join(Slide(1).SetDelay(d / 6)));
  EXPECT_TRUE(sequence.Join(Slide(2).SetDelay(2 * d / 6)));
  EXPECT_TRUE(sequence.Join(Slide(3).SetDelay(3 * d / 6)));
  EXPECT_NEAR(sequence.Duration(), 0.4, 1e-12);

  const std::array<double, 4> starts{0.0, d / 6, 3 * d / 6, d};
  for (double t : {0.02, 0.05, 0.11, 0.19, 0.25, 0.33}) {
    AdvanceTo(t);
    for (std::size_t i = 0; i < starts.size(); ++i) {
      // Before its start a tween stays at 0 and after its end at 1. At 0.25 the last one is at
      // (0.25 - 0.2) / 0.2 = 0.25.
      const double expected = std::clamp((t - starts[i]) / kSlide, 0.0, 1.0);
      EXPECT_NEAR(values[i], expected, 1e-5) << "tween " << i << " at " << t;
    }
  }
  EXPECT_FALSE(sequence.IsComplete());
  // Slightly past 0.4, so rounding in the summed steps cannot leave the sequence just short of its
  // end.
  AdvanceTo(0.41);
  EXPECT_TRUE(sequence.IsComplete());
  EXPECT_EQ(values, (std::array<float, 4>{1.0f, 1.0f, 1.0f, 1.0f}));
}

TEST_F(SequenceTest, AppendStartsAtTheEndAndJoinAtThePreviousStart) {
  const SequenceHandle sequence = tweens.NewSequence();
  sequence.Append(Slide(0));                 // 0
  sequence.Append(Slide(1).SetDelay(0.05));  // 0.2 + 0.05
  sequence.Join(Slide(2));                   // with the previous: 0.25
  sequence.Insert(0.1, Slide(3));            // 0.1
  EXPECT_NEAR(sequence.Duration(), 0.45, 1e-12);
  // The second and third tweens are 0.05 into their 0.2, which gives 0.25. The inserted one has
  // just reached its end at 0.1 + 0.2.
  AdvanceTo(0.3);
  EXPECT_NEAR(values[0], 1.0, 1e-6);
  EXPECT_NEAR(values[1], 0.25, 1e-5);
  EXPECT_NEAR(values[2], 0.25, 1e-5);
  EXPECT_NEAR(values[3], 1.0, 1e-6);
}

TEST_F(SequenceTest, BuiltPausedWaitsForPlayAndResumesMidway) {
  const SequenceHandle sequence = tweens.NewSequence();
  // Paused before anything is joined, so the full second that follows does not count towards the
  // sequence.
  sequence.Pause();
  sequence.Join(Slide(0));
  sequence.Append(Slide(1));
  AdvanceTo(1.0);
  EXPECT_EQ(values[0], 0.0f);
  EXPECT_TRUE(sequence.IsActive());
  EXPECT_FALSE(sequence.IsPlaying());

  sequence.Play();
  AdvanceTo(1.3);  // 0.3 into the sequence
  // The second tween starts at 0.2, so 0.3 into the sequence it is 0.1 / 0.2 = 0.5 done.
  EXPECT_NEAR(values[1], 0.5, 1e-5);
  sequence.Pause();
  AdvanceTo(2.0);
  EXPECT_NEAR(values[1], 0.5, 1e-5);
  sequence.Play();
  AdvanceTo(2.05);
  // Only the 0.05 since Play counts, not the pause: 0.15 / 0.2 = 0.75.
  EXPECT_NEAR(values[1], 0.75, 1e-5);
  AdvanceTo(3.0);
  EXPECT_TRUE(sequence.IsComplete());
  EXPECT_EQ(values[1], 1.0f);
}

TEST_F(SequenceTest, KillEndsTheSequenceAndItsTweens) {
  const SequenceHandle sequence = tweens.NewSequence();
  const TweenHandle first = Slide(0);
  const TweenHandle second = Slide(1);
  int completions = 0;
  sequence.Join(first);
  sequence.Append(second);
  sequence.OnComplete([&] { ++completions; });
  AdvanceTo(0.3);
  EXPECT_TRUE(first.IsComplete());
  EXPECT_TRUE(second.IsPlaying());
  sequence.Kill();
  AdvanceTo(1.0);
  // The value stays where the kill at 0.3 left it; killing neither finishes a tween nor puts it
  // back.
  EXPECT_NEAR(values[1], 0.5, 1e-5);
  EXPECT_FALSE(sequence.IsActive());
  EXPECT_FALSE(second.IsActive());
  EXPECT_FALSE(sequence.IsComplete());
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(SequenceTest, CompleteFinishesEveryTweenInOrder) {
  std::vector<int> order;
  const SequenceHandle sequence = tweens.NewSequence();
  sequence.Pause();
  sequence.Join(Slide(0).OnComplete([&] { order.push_back(0); }));
  sequence.Append(Slide(1).OnComplete([&] { order.push_back(1); }));
  sequence.OnComplete([&] { order.push_back(9); });
  // Works on a paused sequence too. Tween callbacks run in sequence order, and the sequence's own
  // callback comes last.
  sequence.Complete();
  EXPECT_EQ(order, (std::vector<int>{0, 1, 9}));
  EXPECT_EQ(values[0], 1.0f);
  EXPECT_EQ(values[1], 1.0f);
  EXPECT_TRUE(sequence.IsComplete());
}

TEST_F(SequenceTest, TweensInASequenceFollowItAndIgnoreTheirOwnControls) {
  const SequenceHandle sequence = tweens.NewSequence();
  const TweenHandle tween = Slide(0);
  sequence.Join(tween);
  tween.Pause();
  // Once joined, the tween ignores its own Pause and Kill, so it still reaches 0.5 at half its
  // time.
  tween.Kill();
  AdvanceTo(0.1);
  EXPECT_NEAR(values[0], 0.5, 1e-5);
  EXPECT_TRUE(tween.IsPlaying());
  sequence.Pause();
  EXPECT_FALSE(tween.IsPlaying());
  EXPECT_TRUE(tween.IsActive());
}

TEST_F(SequenceTest, RefusesTweensItCannotTake) {
  const SequenceHandle sequence = tweens.NewSequence();
  sequence.Pause();
  const SequenceHandle running = tweens.NewSequence();
  const TweenHandle started = Slide(0);
  const TweenHandle taken = Slide(1);
  const TweenHandle killed = Slide(2);
  EXPECT_TRUE(running.Join(taken));
  killed.Kill();
  // This step makes "started" run on its own and "running" begin, so neither can be changed into
  // part of a new arrangement.
  tweens.Advance(0.05);
  EXPECT_FALSE(sequence.Join(started));
  EXPECT_FALSE(sequence.Join(taken));
  EXPECT_FALSE(sequence.Join(killed));
  EXPECT_FALSE(sequence.Join(running));
  EXPECT_FALSE(sequence.Join(sequence));
  EXPECT_FALSE(sequence.Join(TweenHandle()));
  // Refused tweens must leave no trace in the length of the sequence.
  EXPECT_EQ(sequence.Duration(), 0.0);
  EXPECT_FALSE(running.Append(Slide(3)));  // it has begun
  EXPECT_NEAR(running.Duration(), kSlide, 1e-12);
}

TEST_F(SequenceTest, TweenOfADeadObjectIsSkippedAndTheRestPlays) {
  auto lifetime = std::make_shared<int>(0);
  const SequenceHandle sequence = tweens.NewSequence();
  const TweenHandle doomed = Slide(0).SetLink(lifetime);
  sequence.Join(doomed);
  sequence.Join(Slide(1));
  AdvanceTo(0.1);
  // Ends the linked object halfway through the tween. The link does not keep it alive, and the
  // value stays at 0.5.
  lifetime.reset();
  AdvanceTo(0.3);
  EXPECT_NEAR(values[0], 0.5, 1e-5);
  EXPECT_EQ(values[1], 1.0f);
  EXPECT_FALSE(doomed.IsActive());
  EXPECT_FALSE(doomed.IsComplete());
  EXPECT_TRUE(sequence.IsComplete());
}

TEST_F(SequenceTest, EmptySequenceCompletesOnItsFirstStep) {
  const SequenceHandle sequence = tweens.NewSequence();
  // An empty sequence has no length, but it still needs one Advance before it counts as complete.
  tweens.Advance(1.0 / 60.0);
  EXPECT_TRUE(sequence.IsComplete());
}

}  // namespace
}  // namespace vantrel
