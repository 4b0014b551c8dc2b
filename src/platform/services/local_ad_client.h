#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/services/ad_client.h"
#include "platform/services/ad_notifications.h"
#include "platform/services/callback_queue.h"
#include "platform/services/house_ad_screens.h"

namespace vantrel {

class Engine;

struct LocalAdOptions {
  // Game seconds from a load to its answer.
  double loadDelay = 1.0;
  // The share of loads that fill (0 to 1); the others fail with "no fill".
  double fillRate = 1.0;
  std::uint32_t seed = 1;
  // Served in turn, one per load that fills; without any, every load fails.
  std::vector<HouseAd> ads;
  // Opens what a pressed advertisement promotes.
  std::function<void(const std::string& promoted)> openPromoted;
};

// The advertising of this device: house advertisements drawn by the engine over the game.
// Loads answer after the load delay, filled at the fill rate. The banner is a strip across
// the top of the screen whose press opens what it promotes; the interstitial covers the whole
// window and offers its close button after a short delay; the rewarded video plays an
// animated card with a countdown and pays when it reaches its end, or closes unpaid when the
// player skips it. Time is the engine's game time, advanced by Pump().
class LocalAdClient final : public AdClient {
 public:
  static constexpr double kCloseButtonDelay = 2.0;
  static constexpr double kVideoLength = 15.0;

  LocalAdClient(Engine& engine, LocalAdOptions options);
  ~LocalAdClient() override;

  void Initialize(const std::string& applicationId) override;
  std::unique_ptr<BannerAd> CreateBanner(const std::string& adUnitId) override;
  std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) override;
  RewardedVideoAd& rewardedVideo() override;
  void Pump() override;
  bool HasWork() const override;

  bool bannerShown() const { return screens_.bannerShown(); }
  bool interstitialShown() const { return screens_.interstitialShown(); }
  bool videoShown() const { return screens_.videoShown(); }

 private:
  class Banner;
  class Interstitial;
  class Rewarded;
  // What a filled load gave an advertisement object.
  struct Slot {
    std::shared_ptr<const void> alive = std::make_shared<int>(0);
    const AdHandlers* handlers = nullptr;
    bool loaded = false;
    // Banner: Show() was called and Hide() not since; it is drawn once it has loaded.
    bool visible = false;
    int ad = 0;
    // Only the load started last for the slot answers.
    std::uint64_t generation = 0;
  };
  struct PendingLoad {
    double due = 0.0;
    std::weak_ptr<Slot> slot;
    std::uint64_t generation = 0;
  };

  void StartLoad(const std::shared_ptr<Slot>& slot);
  void FinishDueLoads();
  void Notify(const Slot& slot, AdEvent event, std::string reason = {});
  const HouseAd& AdOf(const Slot& slot) const;
  // Draws the visible, loaded banner, or takes it away.
  void RefreshBanner(const std::shared_ptr<Slot>& slot);
  void ShowInterstitial(const std::shared_ptr<Slot>& slot);
  void CloseInterstitial();
  void ShowVideo();
  void EndVideo(bool pressed);
  void AdvanceVideo();

  Engine& engine_;
  LocalAdOptions options_;
  std::mt19937 random_;
  CallbackQueue queue_;
  HouseAdScreens screens_;
  bool initialized_ = false;
  int nextAd_ = 0;
  std::uint64_t nextGeneration_ = 1;
  std::vector<PendingLoad> pending_;
  // The banner on screen, the interstitial on screen and its start, the video playing.
  std::weak_ptr<Slot> shownBanner_;
  std::weak_ptr<Slot> shownInterstitial_;
  double interstitialShownAt_ = 0.0;
  std::unique_ptr<Rewarded> rewarded_;
  bool videoPlaying_ = false;
  double videoStartedAt_ = 0.0;
};

}  // namespace vantrel
