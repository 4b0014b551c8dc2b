/*
 * Takes the advertising from the scene loader once at creation and shows its rewarded video on a
 * click.
 */
#include "shell/watch_rewarded_video_btn.h"

#include "platform/engine/engine.h"
#include "shell/ad_manager.h"
#include "shell/scene_load_manager.h"

namespace vantrel {

void WatchRewardedVideoBtn::OnCreate() {
  // Without a loader adManager stays null, which RequiredReferences passes on and the click
  // handler tolerates.
  if (const SceneLoadManager* loader = SceneLoadManager::Find(engine().scenes())) {
    adManager = loader->adManager;
  }
}

std::vector<RequiredReference> WatchRewardedVideoBtn::RequiredReferences() const {
  return {{"adManager", adManager}};
}

void WatchRewardedVideoBtn::WatchRewardedVideoAction() {
  if (adManager == nullptr || adManager->rewardedVideo == nullptr) return;
  if (adManager->rewardedVideo->IsLoaded()) adManager->rewardedVideo->Show();
}

}  // namespace vantrel
