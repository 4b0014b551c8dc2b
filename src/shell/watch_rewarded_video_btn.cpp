/*
 * Plays a rewarded video on a click and lets a text fly over the balance once a reward has been
 * paid. It learns of rewards by comparing the video's running count with the count it last saw,
 * and asks for frames only while the two can differ.
 */
#include "shell/watch_rewarded_video_btn.h"

#include <string>

#include "platform/engine/engine.h"
#include "shell/ad_manager.h"
#include "shell/flying_text.h"
#include "shell/rewarded_video.h"
#include "shell/scene_load_manager.h"

namespace vantrel {
namespace {

// Canvas units the reward rises over the balance as it fades.
constexpr float kRewardRise = 90.0f;

}  // namespace

void WatchRewardedVideoBtn::OnCreate() {
  if (const SceneLoadManager* loader = SceneLoadManager::Find(engine().scenes())) {
    adManager = loader->adManager;
  }
}

void WatchRewardedVideoBtn::OnFrame() {
  if (adManager == nullptr || adManager->rewardedVideo == nullptr) return;
  // Shown once the video's card has closed and the balance is in view again.
  if (adManager->rewardedVideo->IsShown()) return;
  const int paid = adManager->rewardedVideo->rewardsPaid;
  // The first count seen is only stored. If the menu opens with 2 rewards paid, nothing flies;
  // when the count reaches 3, the text flies once and 3 is stored.
  if (rewardsShown_ && paid > *rewardsShown_ && rewardText != nullptr && balance != nullptr) {
    rewardText->Fly("+" + std::to_string(RewardedVideo::REWARD_AMOUNT) + " credits", *balance,
                    *balance, kRewardRise);
  }
  // Stored even when no text could fly, or WantsFrames would go on asking for frames.
  rewardsShown_ = paid;
}

bool WatchRewardedVideoBtn::WantsFrames() const {
  if (adManager == nullptr || adManager->rewardedVideo == nullptr) return false;
  const RewardedVideo& video = *adManager->rewardedVideo;
  // An empty optional is unequal to any number, so a new button gets the frame that stores its
  // first count.
  return video.IsShown() || rewardsShown_ != video.rewardsPaid;
}

std::vector<RequiredReference> WatchRewardedVideoBtn::RequiredReferences() const {
  return {{"adManager", adManager}};
}

void WatchRewardedVideoBtn::WatchRewardedVideoAction() {
  if (adManager == nullptr || adManager->rewardedVideo == nullptr) return;
  if (adManager->rewardedVideo->IsLoaded()) adManager->rewardedVideo->Show();
}

}  // namespace vantrel
