#pragma once

#include <memory>
#include <string>

#include "platform/services/ad_client.h"
#include "platform/services/callback_queue.h"

namespace vantrel {

enum class AdEvent { Loaded, FailedToLoad, Opening, Started, Rewarded, Closed, LeavingApplication };

const char* ToText(AdEvent event);

// Queues one notification for the handlers of an advertisement. The advertisement may be
// gone by the time the queue is pumped: `alive` expires with it and the notification is
// dropped, as is one whose handler is not set when it is delivered.
void PostAdEvent(CallbackQueue& queue, std::weak_ptr<const void> alive, const AdHandlers* handlers,
                 AdEvent event, std::string reason = {});

}  // namespace vantrel
