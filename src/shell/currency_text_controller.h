#pragma once

#include "platform/engine/script.h"

namespace vantrel {

class TextLabel;

// Shows the credit balance; refreshes itself five times a second (a resting game wakes for
// that only when the balance moved).
class CurrencyTextController : public Script {
 public:
  static constexpr double kRefreshPeriod = 0.2;

  TextLabel* text = nullptr;

  void OnFirstFrame() override;
  std::vector<RequiredReference> RequiredReferences() const override;
  void UpdateText();
  // The label shows another number than the balance (a refresh would change it).
  bool ShowsStaleBalance() const;
};

}  // namespace vantrel
