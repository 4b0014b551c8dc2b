#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "platform/routines/game_clock.h"

namespace vantrel {

namespace detail {
struct TimerEntry;
}

// A shared reference to a scheduled timer; safe to use after it was cancelled.
class TimerHandle {
 public:
  TimerHandle() = default;
  explicit operator bool() const { return entry_ != nullptr; }
  bool IsScheduled() const;

 private:
  explicit TimerHandle(std::shared_ptr<detail::TimerEntry> entry) : entry_(std::move(entry)) {}

  std::shared_ptr<detail::TimerEntry> entry_;

  friend class RepeatingTimers;
};

// Calls that repeat in game time: first firstDelay seconds after scheduling, then every
// period seconds. Each timer calls at most once per frame; a frame that spans several
// periods calls once and the timer keeps its beat (the calls missed are skipped).
class RepeatingTimers {
 public:
  explicit RepeatingTimers(const GameClock& clock);

  // period must be greater than 0 and firstDelay at least 0; otherwise nothing is scheduled
  // and the handle is empty.
  TimerHandle Schedule(std::function<void()> callback, double firstDelay, double period,
                       const void* owner);
  // The timer keeps its beat and is called on every frame that finds it due, but a loop
  // resting on the real clock wakes for it only while hasNews() is true: a poll whose call
  // would change nothing then costs no frame of its own. Unset, the timer always wakes it.
  void WakeOnlyWhen(const TimerHandle& handle, std::function<bool()> hasNews);
  void Cancel(const TimerHandle& handle);
  void CancelOwnedBy(const void* owner);

  // Calls the timers that are due, in the order they were scheduled. In the frame loop:
  // after the per-frame hooks, before the tweens advance.
  void Advance();

  std::size_t ScheduledCount() const;
  // When the next timer that would wake the loop is due, in game seconds; infinity with none.
  double NextDueTime() const;

 private:
  const GameClock& clock_;
  std::vector<std::shared_ptr<detail::TimerEntry>> timers_;
};

}  // namespace vantrel
