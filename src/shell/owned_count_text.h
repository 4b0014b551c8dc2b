#pragma once

#include "platform/engine/script.h"

namespace vantrel {

class TextLabel;

// "You have 3": the stock of one power-up, under its row in the store; refreshes itself five
// times a second, so a purchase needs no call to it.
class OwnedCountText : public Script {
 public:
  static constexpr double kRefreshPeriod = 0.2;

  const char* stockKey = nullptr;  // scene
  TextLabel* text = nullptr;       // scene

  void OnFirstFrame() override;
  std::vector<RequiredReference> RequiredReferences() const override;
  void UpdateText();
};

}  // namespace vantrel
