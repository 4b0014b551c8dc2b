#pragma once

#include <chrono>
#include <functional>
#include <vector>

#include "platform/media/window_event.h"

namespace vantrel {

// Where the frame loop takes its time and its events from: the steady clock and the window
// in the game, the clock alone without a window, a script of its own in tests.
class LoopPort {
 public:
  using Clock = std::chrono::steady_clock;

  virtual ~LoopPort() = default;

  virtual Clock::time_point Now() const = 0;
  // The events waiting now, in arrival order.
  virtual std::vector<WindowEvent> TakeEvents() = 0;
  // Blocks until an event is waiting or `until` has come, whichever is first; the events
  // stay for TakeEvents. Clock::time_point::max() waits for an event however long it takes.
  virtual void WaitForEvent(Clock::time_point until) = 0;
  // Sleeps until then whatever arrives meanwhile.
  virtual void SleepUntil(Clock::time_point until) = 0;
  // From now on `arrived` is called the moment an event arrives, for a loop that does not
  // wait in WaitForEvent (a browser's). A port whose events only come when taken never calls it.
  virtual void CallOnArrival(std::function<void()> arrived) { static_cast<void>(arrived); }
};

// The steady clock and no events: headless runs.
class ClockPort final : public LoopPort {
 public:
  Clock::time_point Now() const override { return Clock::now(); }
  std::vector<WindowEvent> TakeEvents() override { return {}; }
  void WaitForEvent(Clock::time_point until) override;
  void SleepUntil(Clock::time_point until) override;
};

}  // namespace vantrel
