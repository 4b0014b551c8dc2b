#pragma once

#include <optional>
#include <vector>

#include "platform/engine/script.h"

namespace vantrel {

class AdManager;
class FlyingText;
class SceneObject;

// The main menu's offer of a rewarded video for credits. Its click handler is bound in the
// scene data; without a loaded video the click does nothing. A reward paid shows as
// "+10 credits" over the balance.
class WatchRewardedVideoBtn : public Script {
 public:
  // The loader's advertising, found through the loader's tag when the button is created.
  AdManager* adManager = nullptr;
  // Where a reward shows; nothing shows while either is null.
  FlyingText* rewardText = nullptr;      // scene
  const SceneObject* balance = nullptr;  // scene

  void OnCreate() override;
  void OnFrame() override;
  // While the video shows, and until a reward paid has been shown: at rest on the menu the
  // button has nothing to watch.
  bool WantsFrames() const override;
  std::vector<RequiredReference> RequiredReferences() const override;

  void WatchRewardedVideoAction();

 private:
  // The rewards already shown: those paid before this menu opened are not news.
  std::optional<int> rewardsShown_;
};

}  // namespace vantrel
