#pragma once

#include <functional>
#include <memory>
#include <string>

namespace vantrel {

// An advertisement request; the game asks for nothing in particular.
struct AdRequest {};

// What an advertisement tells its owner. Each kind sends only some of them: a banner loaded,
// failed to load and opening; an interstitial loaded, failed to load and closed; the rewarded
// video all seven. The client calls them on the main thread from its Pump(), never from inside
// the request that caused them; a handler that is not set is skipped.
struct AdHandlers {
  std::function<void()> onAdLoaded;
  std::function<void(const std::string& reason)> onAdFailedToLoad;
  // The player opened the advertisement (pressed the banner, started the video).
  std::function<void()> onAdOpening;
  std::function<void()> onAdStarted;
  // The player earned the reward: the video was watched to its end.
  std::function<void()> onAdRewarded;
  std::function<void()> onAdClosed;
  // The player followed the advertisement out of the game.
  std::function<void()> onAdLeavingApplication;
};

// A banner in the client's full-screen-width size at the top of the screen. A new banner is
// hidden until Show(); a load replaces what it shows. Destroy() takes it off the screen for
// good and ends its notifications.
class BannerAd {
 public:
  virtual ~BannerAd() = default;
  AdHandlers handlers;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void Destroy() = 0;
  // Screen pixels, whether shown or not.
  virtual float GetHeightInPixels() const = 0;
};

// A full-screen advertisement shown between two screens of the game; it closes when the
// player closes it. Show() does nothing until it has loaded; each load shows once.
class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  AdHandlers handlers;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Destroy() = 0;
};

// The one rewarded video of the application: watched to its end, it earns a reward.
class RewardedVideoAd {
 public:
  virtual ~RewardedVideoAd() = default;
  AdHandlers handlers;
  virtual void LoadAd(const AdRequest& request, const std::string& adUnitId) = 0;
  // Does nothing unless a video has loaded; each load shows once.
  virtual void Show() = 0;
};

// The advertising network as the game sees it.
class AdClient {
 public:
  virtual ~AdClient() = default;
  virtual void Initialize(const std::string& applicationId) = 0;
  virtual std::unique_ptr<BannerAd> CreateBanner(const std::string& adUnitId) = 0;
  virtual std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) = 0;
  virtual RewardedVideoAd& rewardedVideo() = 0;
  // Delivers the notifications that are due; call on the main thread, once per frame.
  virtual void Pump() = 0;
  // Something will change in a coming frame without any input (a load to answer, a
  // notification to deliver, an advertisement that counts down): Pump() wants frames.
  virtual bool HasWork() const = 0;
};

// The unit identifiers the game loads its advertisements for.
struct AdUnits {
  std::string applicationId;
  std::string banner;
  std::string interstitial;
  std::string rewardedVideo;
};

}  // namespace vantrel
