/*
 * Turns the notifications of the client's shared rewarded video into flags that its owner can
 * poll. Request() must come first: until then `video` is null, and LoadNew() and Show() do
 * nothing.
 */
#include "shell/rewarded_video.h"

#include <utility>

#include "economy/currency.h"
#include "platform/services/ad_client.h"

namespace vantrel {

RewardedVideo::RewardedVideo(AdClient& client, std::string adUnitId)
    : client_(client), adUnitId_(std::move(adUnitId)) {}

RewardedVideo::~RewardedVideo() {
  // The handlers capture `this`, so they must not outlive the wrapper.
  if (video != nullptr) video->handlers = {};
}

void RewardedVideo::Request() {
  video = &client_.rewardedVideo();
  AdHandlers& handlers = video->handlers;
  handlers.onAdLoaded = [this] { HandleOnAdLoaded(); };
  handlers.onAdFailedToLoad = [this](const std::string& reason) { HandleOnAdFailedToLoad(reason); };
  handlers.onAdOpening = [this] { HandleOnAdOpening(); };
  handlers.onAdStarted = [this] { HandleOnAdStarted(); };
  handlers.onAdRewarded = [this] { HandleOnAdShouldBeRewarded(); };
  handlers.onAdClosed = [this] { HandleOnAdClosed(); };
  handlers.onAdLeavingApplication = [this] { HandleOnAdLeavingApplication(); };
  // The load starts with the handlers in place, so that its answer finds them.
  LoadNew();
}

void RewardedVideo::LoadNew() {
  if (video == nullptr || loading_) return;
  loadNeed = false;
  loading_ = true;
  video->LoadAd(AdRequest{}, adUnitId_);
  loaded = false;
  shown = false;
}

void RewardedVideo::Show() {
  if (video == nullptr) return;
  video->Show();
  shown = true;
}

void RewardedVideo::HandleOnAdLoaded() {
  loading_ = false;
  loaded = true;
}

void RewardedVideo::HandleOnAdFailedToLoad(const std::string&) {
  // Reopens the guard in LoadNew(). Nothing is retried here; `loadNeed` tells the owner to ask
  // again.
  loading_ = false;
  loadNeed = true;
}

void RewardedVideo::HandleOnAdOpening() { loadNeed = true; }

void RewardedVideo::HandleOnAdStarted() {}

void RewardedVideo::HandleOnAdShouldBeRewarded() {
  Currency::ProcessRewardedVideo();
  // Counts notifications, not credits: two rewards make 2.
  ++rewardsPaid;
}

void RewardedVideo::HandleOnAdClosed() { LoadNew(); }

void RewardedVideo::HandleOnAdLeavingApplication() { LoadNew(); }

}  // namespace vantrel
