#include "platform/media/loop_port.h"

#include <thread>

namespace vantrel {

void ClockPort::WaitForEvent(Clock::time_point until) {
  // No event ever comes, so a wait without end would never return.
  if (until != Clock::time_point::max()) SleepUntil(until);
}

void ClockPort::SleepUntil(Clock::time_point until) { std::this_thread::sleep_until(until); }

}  // namespace vantrel
