#include "platform/media/frame_pacer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace vantrel {
namespace {

using namespace std::chrono_literals;
using Clock = FramePacer::Clock;

// A clock that moves only when the test or a sleep moves it.
struct FakeTime {
  Clock::time_point now{};
  std::vector<Clock::time_point> sleeps;

  FramePacer Pacer(int rate) {
    return FramePacer(
        rate, [this] { return now; },
        [this](Clock::time_point until) {
          sleeps.push_back(until);
          now = until;
        });
  }
};

TEST(FramePacer, SleepsToEachFrameDeadline) {
  FakeTime time;
  FramePacer pacer = time.Pacer(50);  // 20 ms frames
  pacer.WaitForNextFrame();
  time.now += 5ms;  // a 5 ms frame
  pacer.WaitForNextFrame();
  ASSERT_EQ(time.sleeps.size(), 2u);
  EXPECT_EQ(time.sleeps[0] - Clock::time_point{}, 20ms);
  EXPECT_EQ(time.sleeps[1] - Clock::time_point{}, 40ms);
}

TEST(FramePacer, ALateFrameDoesNotSleepAndStartsAFreshSchedule) {
  FakeTime time;
  FramePacer pacer = time.Pacer(50);
  pacer.WaitForNextFrame();  // until 20 ms
  time.now += 70ms;          // overran: now 90 ms
  pacer.WaitForNextFrame();
  EXPECT_EQ(time.sleeps.size(), 1u);
  time.now += 1ms;
  pacer.WaitForNextFrame();  // one period after the late frame, not a burst to catch up
  ASSERT_EQ(time.sleeps.size(), 2u);
  EXPECT_EQ(time.sleeps[1] - Clock::time_point{}, 110ms);
}

TEST(FramePacer, RateChangesTakeEffectAndStayPositive) {
  FakeTime time;
  FramePacer pacer = time.Pacer(60);
  EXPECT_EQ(pacer.GetTargetFrameRate(), 60);
  pacer.SetTargetFrameRate(30);
  EXPECT_EQ(pacer.GetTargetFrameRate(), 30);
  pacer.WaitForNextFrame();
  ASSERT_EQ(time.sleeps.size(), 1u);
  EXPECT_NEAR(std::chrono::duration<double>(time.sleeps[0] - Clock::time_point{}).count(),
              1.0 / 30.0, 1e-6);
  pacer.SetTargetFrameRate(0);
  EXPECT_EQ(pacer.GetTargetFrameRate(), 1);
}

}  // namespace
}  // namespace vantrel
