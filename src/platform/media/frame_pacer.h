#pragma once

#include <chrono>
#include <functional>

namespace vantrel {

// Holds the loop to a target frame rate by sleeping until each frame's deadline, never by
// spinning. A frame that overran its slot starts a fresh schedule rather than letting the
// following frames rush to catch up.
class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  using NowFn = std::function<Clock::time_point()>;
  using SleepUntilFn = std::function<void(Clock::time_point)>;

  explicit FramePacer(int targetFrameRate);
  // For tests: a clock and a sleeper of their own.
  FramePacer(int targetFrameRate, NowFn now, SleepUntilFn sleepUntil);

  // Rates below 1 are taken as 1.
  void SetTargetFrameRate(int framesPerSecond);
  int GetTargetFrameRate() const;

  // Sleeps until the end of the current frame's slot and starts the next one.
  void WaitForNextFrame();
  // Forgets the schedule (after the loop rested): the next wait is one whole period.
  void Restart() { started_ = false; }

 private:
  Clock::duration Period() const;

  int rate_;
  NowFn now_;
  SleepUntilFn sleepUntil_;
  Clock::time_point deadline_{};
  bool started_ = false;
};

}  // namespace vantrel
