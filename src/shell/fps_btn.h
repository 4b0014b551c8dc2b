#pragma once

#include "platform/engine/script.h"

namespace vantrel {

class AnalyticsClient;
class TextLabel;

// Switches the frame-rate target between 30 and 60. The choice is not stored.
class FPSBtn : public Script {
 public:
  TextLabel* FPSText = nullptr;
  // Receives the button's design events (none are sent without one).
  AnalyticsClient* analytics = nullptr;

  // The label shows the current target.
  void OnFirstFrame() override;
  std::vector<RequiredReference> RequiredReferences() const override;
  void FPSBtnAction();
};

}  // namespace vantrel
