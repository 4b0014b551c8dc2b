#pragma once

#include <string>

namespace vantrel {

class AdClient;
class RewardedVideoAd;

// The rewarded video the player may watch for credits. Each rewarded notification pays
// REWARD_AMOUNT through the currency; closing early pays nothing. Closing or leaving the game
// through it loads the next video.
class RewardedVideo {
 public:
  static constexpr int REWARD_AMOUNT = 10;

  // The client's shared rewarded-video object, taken by Request().
  RewardedVideoAd* video = nullptr;
  bool loaded = false;
  bool shown = false;
  bool loadNeed = true;
  // Rewards paid since the start, so that a screen can show each one.
  int rewardsPaid = 0;

  RewardedVideo(AdClient& client, std::string adUnitId);
  // Unsubscribes from the shared object, which outlives this wrapper.
  ~RewardedVideo();
  RewardedVideo(const RewardedVideo&) = delete;
  RewardedVideo& operator=(const RewardedVideo&) = delete;

  void Request();
  // Only one load at a time: "closed" followed by "leaving the application" loads once.
  void LoadNew();
  void Show();
  bool IsLoaded() const { return loaded; }
  bool IsShown() const { return shown; }
  bool IsLoadNeed() const { return loadNeed; }

  void HandleOnAdLoaded();
  void HandleOnAdFailedToLoad(const std::string& reason);
  void HandleOnAdOpening();
  void HandleOnAdStarted();
  void HandleOnAdShouldBeRewarded();
  void HandleOnAdClosed();
  void HandleOnAdLeavingApplication();

 private:
  AdClient& client_;
  std::string adUnitId_;
  bool loading_ = false;
};

}  // namespace vantrel
