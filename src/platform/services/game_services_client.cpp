/*
 * Names the saved-game statuses with string literals, which the caller must not free; a value
 * outside the enumerators falls through the switch to "unknown".
 */
#include "platform/services/game_services_client.h"

namespace vantrel {

const char* ToText(SavedGameRequestStatus status) {
  switch (status) {
    case SavedGameRequestStatus::Success:
      return "success";
    case SavedGameRequestStatus::TimeoutError:
      return "timeout";
    case SavedGameRequestStatus::InternalError:
      return "internal error";
    case SavedGameRequestStatus::AuthenticationError:
      return "authentication error";
    case SavedGameRequestStatus::BadInputError:
      return "bad input";
  }
  return "unknown";
}

}  // namespace vantrel
