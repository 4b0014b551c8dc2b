/*
 * Gives progression statuses, resource flows and error severities their fixed names, as string
 * literals that the caller must not free.
 */
#include "platform/services/analytics_client.h"

namespace vantrel {

const char* ToText(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start:
      return "start";
    case ProgressionStatus::Complete:
      return "complete";
    case ProgressionStatus::Fail:
      return "fail";
  }
  return "unknown";
}

// There is no "unknown" here: any value other than Source reads as "sink", so a new enumerator
// would too.
const char* ToText(ResourceFlow flow) { return flow == ResourceFlow::Source ? "source" : "sink"; }

const char* ToText(ErrorSeverity severity) {
  switch (severity) {
    case ErrorSeverity::Debug:
      return "debug";
    case ErrorSeverity::Info:
      return "info";
    case ErrorSeverity::Warning:
      return "warning";
    case ErrorSeverity::Error:
      return "error";
    case ErrorSeverity::Critical:
      return "critical";
  }
  return "unknown";
}

}  // namespace vantrel
