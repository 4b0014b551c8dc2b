/*
 * Turns an advertisement event into a queued closure that calls the matching handler, and gives
 * events their names as text. PostAdEvent itself calls no handler; that happens when the queue is
 * pumped, after a check that the advertisement still exists.
 */
#include "platform/services/ad_notifications.h"

#include <utility>

namespace vantrel {

const char* ToText(AdEvent event) {
  switch (event) {
    case AdEvent::Loaded:
      return "loaded";
    case AdEvent::FailedToLoad:
      return "failed to load";
    case AdEvent::Opening:
      return "opening";
    case AdEvent::Started:
      return "started";
    case AdEvent::Rewarded:
      return "rewarded";
    case AdEvent::Closed:
      return "closed";
    case AdEvent::LeavingApplication:
      return "leaving the application";
  }
  return "unknown";
}

void PostAdEvent(CallbackQueue& queue, std::weak_ptr<const void> alive, const AdHandlers* handlers,
                 AdEvent event, std::string reason) {
  // The handlers are held by plain pointer, so they must stay valid for as long as `alive` has not
  // expired. They are read at delivery, which means a handler set after the post is still called.
  queue.Post([alive = std::move(alive), handlers, event, reason = std::move(reason)] {
    if (alive.expired()) return;
    // Copied first: a handler may replace the handlers it was called through.
    const AdHandlers h = *handlers;
    switch (event) {
      case AdEvent::Loaded:
        if (h.onAdLoaded) h.onAdLoaded();
        break;
      case AdEvent::FailedToLoad:
        if (h.onAdFailedToLoad) h.onAdFailedToLoad(reason);
        break;
      case AdEvent::Opening:
        if (h.onAdOpening) h.onAdOpening();
        break;
      case AdEvent::Started:
        if (h.onAdStarted) h.onAdStarted();
        break;
      case AdEvent::Rewarded:
        if (h.onAdRewarded) h.onAdRewarded();
        break;
      case AdEvent::Closed:
        if (h.onAdClosed) h.onAdClosed();
        break;
      case AdEvent::LeavingApplication:
        if (h.onAdLeavingApplication) h.onAdLeavingApplication();
        break;
    }
  });
}

}  // namespace vantrel
