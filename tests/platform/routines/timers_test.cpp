/*
 * Drives RepeatingTimers from a GameClock that is stepped by hand, so due times can be worked out
 * exactly and nothing waits on real time. Callbacks record frame numbers or count calls, which
 * shows both when a timer fires and that a late frame does not shift its beat.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/routines/game_clock.h"
#include "platform/routines/repeating_timers.h"

namespace vantrel {
namespace {

class TimersTest : public ::testing::Test {
 protected:
  // The clock moves before the timers look at it, so a callback sees the number and time of the
  // frame it runs in. The first frame counts as 1.
  void Frames(int n, double step = 1.0 / 60.0) {
    for (int i = 0; i < n; ++i) {
      clock.BeginFrame(step);
      timers.Advance();
    }
  }

  GameClock clock;
  // Built from the clock, so it must stay declared after it: members are initialized in order of
  // declaration.
  RepeatingTimers timers{clock};
  std::vector<std::uint64_t> calls;
  // Just the addresses of these two serve as owners; their equal values play no part.
  const int owner = 0;
  const int otherOwner = 0;
};

TEST_F(TimersTest, FirstCallAfterTheDelayThenEveryPeriod) {
  Frames(3);  // scheduled at 0.05 s
  timers.Schedule([this] { calls.push_back(clock.Frame()); }, 0.01, 0.5, &owner);
  Frames(100);
  // Due at 0.06 s (frame 4), then 0.56 s (frame 34), 1.06 s (frame 64), 1.56 s (frame 94).
  EXPECT_EQ(calls, (std::vector<std::uint64_t>{4, 34, 64, 94}));
}

TEST_F(TimersTest, CancelByHandleAndByOwner) {
  int mine = 0;
  int other = 0;
  int third = 0;
  const TimerHandle a = timers.Schedule([&] { ++mine; }, 0.0, 0.1, &owner);
  const TimerHandle b = timers.Schedule([&] { ++other; }, 0.0, 0.1, &otherOwner);
  const TimerHandle c = timers.Schedule([&] { ++third; }, 0.0, 0.1, &otherOwner);
  Frames(1);
  EXPECT_EQ(mine + other + third, 3);
  timers.CancelOwnedBy(&owner);
  timers.Cancel(b);
  Frames(12);
  EXPECT_EQ(mine, 1);
  EXPECT_EQ(other, 1);
  // Called on the first frame, then for the beats near 0.1 s and 0.2 s; the 13 frames end at about
  // 0.217 s.
  EXPECT_EQ(third, 3);
  EXPECT_FALSE(a.IsScheduled());
  EXPECT_FALSE(b.IsScheduled());
  EXPECT_TRUE(c.IsScheduled());
  EXPECT_EQ(timers.ScheduledCount(), 1u);
  timers.Cancel(b);  // twice is harmless
}

TEST_F(TimersTest, CallbackMayCancelItself) {
  int count = 0;
  TimerHandle self;
  self = timers.Schedule(
      [&] {
        // The handle is captured by reference because it is assigned after the lambda is made; no
        // callback runs before the first Advance.
        if (++count == 2) timers.Cancel(self);
      },
      0.0, 0.05, &owner);
  Frames(30);
  EXPECT_EQ(count, 2);
  EXPECT_FALSE(self.IsScheduled());
}

TEST_F(TimersTest, LongFrameCallsOnceAndKeepsTheBeat) {
  timers.Schedule([this] { calls.push_back(clock.Frame()); }, 0.1, 0.1, &owner);
  Frames(1, 0.55);  // 0.1 .. 0.5 were all due: one call
  // The beat stays on multiples of 0.1 s; counted from the late call at 0.55 s, the next one would
  // fall at 0.65 s instead of 0.6 s.
  Frames(1, 0.1);   // 0.65: 0.6 due
  Frames(1, 0.02);  // 0.67: nothing
  EXPECT_EQ(calls, (std::vector<std::uint64_t>{1, 2}));
}

TEST_F(TimersTest, TimerWithoutNewsWakesNobodyButKeepsItsBeat) {
  bool news = false;
  const TimerHandle poll =
      timers.Schedule([this] { calls.push_back(clock.Frame()); }, 0.1, 0.2, &owner);
  timers.Schedule([] {}, 0.5, 1.0, &otherOwner);
  timers.WakeOnlyWhen(poll, [&news] { return news; });
  EXPECT_DOUBLE_EQ(timers.NextDueTime(), 0.5);  // the other timer's, not the poll's 0.1
  news = true;
  EXPECT_DOUBLE_EQ(timers.NextDueTime(), 0.1);
  news = false;
  // Frames that run anyway still call it on its beat.
  Frames(1, 0.15);  // 0.15: 0.1 due
  Frames(1, 0.1);   // 0.25: nothing
  Frames(1, 0.1);   // 0.35: 0.3 due
  EXPECT_EQ(calls, (std::vector<std::uint64_t>{1, 3}));
  news = true;
  EXPECT_DOUBLE_EQ(timers.NextDueTime(), 0.5);  // the poll's next beat, like the other's
  timers.Cancel(poll);
  Frames(1, 0.01);
  EXPECT_DOUBLE_EQ(timers.NextDueTime(), 0.5);
}

TEST_F(TimersTest, RefusesBadTimings) {
  EXPECT_FALSE(timers.Schedule([] {}, 0.0, 0.0, &owner));
  EXPECT_FALSE(timers.Schedule([] {}, -1.0, 1.0, &owner));
  EXPECT_FALSE(timers.Schedule(nullptr, 0.0, 1.0, &owner));
  EXPECT_EQ(timers.ScheduledCount(), 0u);
}

}  // namespace
}  // namespace vantrel
