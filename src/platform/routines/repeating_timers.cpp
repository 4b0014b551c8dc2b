#include "platform/routines/repeating_timers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace vantrel {

namespace detail {

struct TimerEntry {
  std::function<void()> callback;
  double due = 0.0;
  double period = 0.0;
  const void* owner = nullptr;
  bool cancelled = false;
  std::function<bool()> hasNews;
};

}  // namespace detail

namespace {

// The same tolerance as routine waits: frame steps add up in floating point.
constexpr double kTimeTolerance = 1e-7;

}  // namespace

bool TimerHandle::IsScheduled() const { return entry_ && !entry_->cancelled; }

RepeatingTimers::RepeatingTimers(const GameClock& clock) : clock_(clock) {}

TimerHandle RepeatingTimers::Schedule(std::function<void()> callback, double firstDelay,
                                      double period, const void* owner) {
  if (!callback || !(period > 0.0) || !(firstDelay >= 0.0)) return {};
  auto entry = std::make_shared<detail::TimerEntry>();
  entry->callback = std::move(callback);
  entry->due = clock_.Now() + firstDelay;
  entry->period = period;
  entry->owner = owner;
  timers_.push_back(entry);
  return TimerHandle(std::move(entry));
}

void RepeatingTimers::WakeOnlyWhen(const TimerHandle& handle, std::function<bool()> hasNews) {
  if (handle.entry_) handle.entry_->hasNews = std::move(hasNews);
}

void RepeatingTimers::Cancel(const TimerHandle& handle) {
  // The callback may be the one running now, so it is let go of by the next Advance.
  if (handle.entry_) handle.entry_->cancelled = true;
}

void RepeatingTimers::CancelOwnedBy(const void* owner) {
  for (const std::shared_ptr<detail::TimerEntry>& entry : timers_) {
    if (entry->owner == owner) entry->cancelled = true;
  }
}

void RepeatingTimers::Advance() {
  const double now = clock_.Now();
  // By index: a callback may schedule or cancel timers.
  const std::size_t count = timers_.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::shared_ptr<detail::TimerEntry> entry = timers_[i];
    if (entry->cancelled || now < entry->due - kTimeTolerance) continue;
    entry->due += entry->period;
    if (entry->due <= now) {
      // A long frame: keep the beat and skip the calls it missed.
      entry->due += (std::floor((now - entry->due) / entry->period) + 1.0) * entry->period;
    }
    entry->callback();
  }
  std::erase_if(timers_, [](const std::shared_ptr<detail::TimerEntry>& entry) {
    if (entry->cancelled) {
      entry->callback = nullptr;
      entry->hasNews = nullptr;
    }
    return entry->cancelled;
  });
}

double RepeatingTimers::NextDueTime() const {
  double next = std::numeric_limits<double>::infinity();
  for (const std::shared_ptr<detail::TimerEntry>& entry : timers_) {
    if (!entry->cancelled && (!entry->hasNews || entry->hasNews())) {
      next = std::min(next, entry->due);
    }
  }
  return next;
}

std::size_t RepeatingTimers::ScheduledCount() const {
  return static_cast<std::size_t>(std::count_if(
      timers_.begin(), timers_.end(),
      [](const std::shared_ptr<detail::TimerEntry>& entry) { return !entry->cancelled; }));
}

}  // namespace vantrel
