#pragma once

#include "platform/engine/script.h"

namespace vantrel {

class TextLabel;

// Shows the credit balance; refreshes itself five times a second.
class CurrencyTextController : public Script {
 public:
  static constexpr double kRefreshPeriod = 0.2;

  TextLabel* text = nullptr;

  void OnFirstFrame() override;
  std::vector<RequiredReference> RequiredReferences() const override;
  void UpdateText();
};

}  // namespace vantrel
