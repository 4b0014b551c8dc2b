#pragma once

#include <deque>
#include <functional>

namespace vantrel {

// Answers of the online clients wait here until the main thread delivers them, so that a
// callback never runs inside the request that caused it.
class CallbackQueue {
 public:
  void Post(std::function<void()> callback);

  // Runs what was queued before the call; callbacks posted meanwhile wait for the next pump,
  // so a callback that starts the next request cannot keep the loop going forever.
  void Pump();

  bool empty() const { return pending_.empty(); }

 private:
  std::deque<std::function<void()>> pending_;
};

}  // namespace vantrel
