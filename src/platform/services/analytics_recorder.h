#pragma once

#include <vector>

#include "platform/services/analytics_client.h"

namespace vantrel {

// Keeps every event in memory, in order, for tests to inspect.
class AnalyticsRecorder final : public AnalyticsClient {
 public:
  void Initialize() override { ++initializeCount; }
  void Send(const AnalyticsEvent& event) override { events.push_back(event); }

  int initializeCount = 0;
  std::vector<AnalyticsEvent> events;
};

}  // namespace vantrel
