#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vantrel {

// The four kinds of events the game reports. The texts of the fields are the game's own
// ("credits", "Button:Store:Open", ...); the client only carries them.

struct DesignEvent {
  std::string eventId;
  bool operator==(const DesignEvent&) const = default;
};

enum class ProgressionStatus { Start, Complete, Fail };

struct ProgressionEvent {
  ProgressionStatus status = ProgressionStatus::Start;
  std::string progression01;
  std::string progression02;
  std::string progression03;
  std::optional<std::int32_t> score;
  bool operator==(const ProgressionEvent&) const = default;
};

enum class ResourceFlow { Source, Sink };

struct ResourceEvent {
  ResourceFlow flow = ResourceFlow::Source;
  std::string currency;
  float amount = 0.0f;
  std::string itemType;
  std::string itemId;
  bool operator==(const ResourceEvent&) const = default;
};

enum class ErrorSeverity { Debug, Info, Warning, Error, Critical };

struct ErrorEvent {
  ErrorSeverity severity = ErrorSeverity::Error;
  std::string message;
  bool operator==(const ErrorEvent&) const = default;
};

using AnalyticsEvent = std::variant<DesignEvent, ProgressionEvent, ResourceEvent, ErrorEvent>;

// Where gameplay events go. Called on the main thread only; sending never fails outward
// (an analytics problem must not disturb a game).
class AnalyticsClient {
 public:
  virtual ~AnalyticsClient() = default;

  // Called once when the game is ready to report; events sent earlier are kept as well.
  virtual void Initialize() = 0;
  virtual void Send(const AnalyticsEvent& event) = 0;

  // The events of a change to the saved data, which must be written when the save that holds
  // it lands and never without it. PrepareHeld comes just before that save, with the bytes it
  // writes; then CommitHeld once it has landed, or AbandonHeld when it failed. A client that
  // can finish them after a kill between the save and their writing prepares for that here.
  virtual void PrepareHeld(const std::vector<AnalyticsEvent>& /*events*/,
                           std::string_view /*savedBytes*/) {}
  virtual void CommitHeld(const std::vector<AnalyticsEvent>& events) {
    for (const AnalyticsEvent& event : events) Send(event);
  }
  virtual void AbandonHeld() {}
};

// Lower-case names used wherever events are written out ("source", "fail", "debug").
const char* ToText(ProgressionStatus status);
const char* ToText(ResourceFlow flow);
const char* ToText(ErrorSeverity severity);

}  // namespace vantrel
