/*
 * Holds callbacks in the order they were posted and runs them in batches.
 */
#include "platform/services/callback_queue.h"

#include <utility>

namespace vantrel {

void CallbackQueue::Post(std::function<void()> callback) {
  // An empty function is dropped here, because calling it in Pump would throw.
  if (callback) pending_.push_back(std::move(callback));
}

void CallbackQueue::Pump() {
  std::deque<std::function<void()>> ready;
  ready.swap(pending_);
  for (auto& callback : ready) callback();
}

}  // namespace vantrel
