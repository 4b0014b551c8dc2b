#pragma once

#include <vector>

#include "platform/engine/script.h"

namespace vantrel {

class AdManager;

// The main menu's offer of a rewarded video for credits. Its click handler is bound in the
// scene data; without a loaded video the click does nothing.
class WatchRewardedVideoBtn : public Script {
 public:
  // The loader's advertising, found through the loader's tag when the button is created.
  AdManager* adManager = nullptr;

  void OnCreate() override;
  std::vector<RequiredReference> RequiredReferences() const override;

  void WatchRewardedVideoAction();
};

}  // namespace vantrel
