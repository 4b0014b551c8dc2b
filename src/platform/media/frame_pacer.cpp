/*
 * Spaces frames by sleeping until a running deadline, using a clock and a sleeper that can be
 * supplied from outside.
 */
#include "platform/media/frame_pacer.h"

#include <algorithm>
#include <thread>

namespace vantrel {

FramePacer::FramePacer(int targetFrameRate)
    : FramePacer(
          targetFrameRate, [] { return Clock::now(); },
          [](Clock::time_point t) { std::this_thread::sleep_until(t); }) {}

FramePacer::FramePacer(int targetFrameRate, NowFn now, SleepUntilFn sleepUntil)
    : rate_(std::max(1, targetFrameRate)),
      now_(std::move(now)),
      sleepUntil_(std::move(sleepUntil)) {}

// A deadline already set stays as it is; the new rate counts from the next period added.
void FramePacer::SetTargetFrameRate(int framesPerSecond) { rate_ = std::max(1, framesPerSecond); }

int FramePacer::GetTargetFrameRate() const { return rate_; }

FramePacer::Clock::duration FramePacer::Period() const {
  return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate_));
}

void FramePacer::WaitForNextFrame() {
  const Clock::time_point now = now_();
  if (!started_) {
    started_ = true;
    deadline_ = now + Period();
  }
  if (now < deadline_) {
    sleepUntil_(deadline_);
    // Adds to the deadline and not to the current time, so a late wake-up does not build up. With
    // 20 ms periods, a first call at 100 sleeps to 120 and sets 140. A call at 165 finds 140 past,
    // does not sleep and sets 185.
    deadline_ += Period();
  } else {
    deadline_ = now + Period();
  }
}

}  // namespace vantrel
