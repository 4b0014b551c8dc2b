#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/ad_client.h"
#include "platform/services/ad_notifications.h"
#include "platform/services/callback_queue.h"

namespace vantrel {

// An advertising client for tests: records every call and sends the notifications a test
// asks for. Notifications wait for Pump(), like the real client's.
class ScriptedAdClient final : public AdClient {
 public:
  // What happened to one advertisement object; it outlives the object.
  struct Record {
    std::string adUnitId;
    int loads = 0;
    int shows = 0;
    int hides = 0;
    bool destroyed = false;
    // Banner: shown and not hidden since.
    bool visible = false;
  };

  // The script: set, every load is answered at once with loaded (true) or failed (false);
  // unset, loads wait for a test to answer them.
  std::optional<bool> answerLoads;
  float bannerHeight = 150.0f;

  // The record.
  int initializeCount = 0;
  std::string applicationId;
  std::vector<std::shared_ptr<Record>> banners;
  std::vector<std::shared_ptr<Record>> interstitials;
  Record rewarded;

  ScriptedAdClient();
  ~ScriptedAdClient() override;

  void Initialize(const std::string& applicationId) override;
  std::unique_ptr<BannerAd> CreateBanner(const std::string& adUnitId) override;
  std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) override;
  RewardedVideoAd& rewardedVideo() override;
  void Pump() override;
  bool HasWork() const override { return !queue_.empty(); }

  // Sends a notification to the newest banner or interstitial that is not destroyed (false
  // when there is none), or to the rewarded video.
  bool SendBanner(AdEvent event);
  bool SendInterstitial(AdEvent event);
  void SendRewarded(AdEvent event);

  // Loads of each kind across all its objects.
  int BannerLoads() const;
  int InterstitialLoads() const;
  // Banner objects that are not destroyed.
  int LiveBanners() const;

 private:
  class Banner;
  class Interstitial;
  class Rewarded;
  struct Live {
    std::weak_ptr<const void> alive;
    const AdHandlers* handlers = nullptr;
    std::shared_ptr<Record> record;
  };
  void Answer(const Live& ad);
  bool SendToNewest(const std::vector<Live>& ads, AdEvent event);

  CallbackQueue queue_;
  std::vector<Live> liveBanners_;
  std::vector<Live> liveInterstitials_;
  std::unique_ptr<Rewarded> rewarded_;
};

}  // namespace vantrel
