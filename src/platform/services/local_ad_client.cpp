/*
 * Runs house advertisements from load to close on the engine's clock. Each advertisement object
 * shares a Slot with the client: StartLoad() queues a timed load for it, FinishDueLoads() settles
 * the load, and a show request draws the slot's card on a screen. Presses come back through the
 * actions given to the screens in the constructor. Notifications are queued, and Pump() moves
 * everything along.
 */
#include "platform/services/local_ad_client.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/engine.h"
#include "platform/engine/screen.h"
#include "platform/log/log.h"

namespace vantrel {

class LocalAdClient::Banner final : public BannerAd {
 public:
  // Dropping the object without Destroy() only ends its notifications, so that the client may
  // be gone by then.
  explicit Banner(LocalAdClient& client) : client_(client) { slot_->handlers = &handlers; }
  void LoadAd(const AdRequest&) override {
    if (slot_) client_.StartLoad(slot_);
  }
  void Show() override { SetVisible(true); }
  void Hide() override { SetVisible(false); }
  void Destroy() override {
    if (!slot_) return;
    // Has to come before the reset: without the slot SetVisible() does nothing, and the strip
    // would stay on screen.
    SetVisible(false);
    slot_.reset();
  }
  float GetHeightInPixels() const override {
    return HouseAdScreens::kBannerHeight * client_.engine_.screen().canvasScale();
  }

 private:
  void SetVisible(bool visible) {
    if (!slot_) return;
    slot_->visible = visible;
    client_.RefreshBanner(slot_);
  }
  LocalAdClient& client_;
  std::shared_ptr<Slot> slot_ = std::make_shared<Slot>();
};

class LocalAdClient::Interstitial final : public InterstitialAd {
 public:
  explicit Interstitial(LocalAdClient& client) : client_(client) { slot_->handlers = &handlers; }
  void LoadAd(const AdRequest&) override {
    if (slot_) client_.StartLoad(slot_);
  }
  void Show() override {
    if (slot_) client_.ShowInterstitial(slot_);
  }
  void Destroy() override {
    if (!slot_) return;
    if (client_.shownInterstitial_.lock() == slot_) client_.screens_.HideInterstitial();
    slot_.reset();
  }

 private:
  LocalAdClient& client_;
  std::shared_ptr<Slot> slot_ = std::make_shared<Slot>();
};

class LocalAdClient::Rewarded final : public RewardedVideoAd {
 public:
  explicit Rewarded(LocalAdClient& client) : client_(client) { slot->handlers = &handlers; }
  void LoadAd(const AdRequest&, const std::string&) override { client_.StartLoad(slot); }
  void Show() override { client_.ShowVideo(); }
  std::shared_ptr<Slot> slot = std::make_shared<Slot>();

 private:
  LocalAdClient& client_;
};

// random_ takes its seed from the member, as `options` has been moved from by then; options_
// therefore has to stay declared before random_.
LocalAdClient::LocalAdClient(Engine& engine, LocalAdOptions options)
    : engine_(engine),
      options_(std::move(options)),
      random_(options_.seed),
      screens_(engine, {[this] {
                          const auto slot = shownBanner_.lock();
                          if (!slot) return;
                          // The promotion is opened at once below, while the handlers hear of
                          // Opening only when the queue is pumped.
                          Notify(*slot, AdEvent::Opening);
                          if (options_.openPromoted) options_.openPromoted(AdOf(*slot).promoted);
                        },
                        [this] { CloseInterstitial(); }, [this] { EndVideo(false); },
                        [this] { EndVideo(true); }}) {
  // bernoulli_distribution needs a probability between 0 and 1. A delay of 0 still answers from
  // Pump(), not from inside LoadAd().
  options_.fillRate = std::clamp(options_.fillRate, 0.0, 1.0);
  options_.loadDelay = std::max(0.0, options_.loadDelay);
}

LocalAdClient::~LocalAdClient() = default;

void LocalAdClient::Initialize(const std::string&) { initialized_ = true; }

std::unique_ptr<BannerAd> LocalAdClient::CreateBanner(const std::string&) {
  return std::make_unique<Banner>(*this);
}

std::unique_ptr<InterstitialAd> LocalAdClient::CreateInterstitial(const std::string&) {
  return std::make_unique<Interstitial>(*this);
}

// Show() on this one object is the only way into ShowVideo(), so the video code can count on
// rewarded_ being set.
RewardedVideoAd& LocalAdClient::rewardedVideo() {
  if (!rewarded_) rewarded_ = std::make_unique<Rewarded>(*this);
  return *rewarded_;
}

void LocalAdClient::Notify(const Slot& slot, AdEvent event, std::string reason) {
  PostAdEvent(queue_, slot.alive, slot.handlers, event, std::move(reason));
}

// Needs a non-empty ads list, which holds for a slot that has filled. The counter wraps over the
// list: with 3 ads, ad number 4 is the one at index 1.
const HouseAd& LocalAdClient::AdOf(const Slot& slot) const {
  return options_.ads[static_cast<std::size_t>(slot.ad) % options_.ads.size()];
}

// A new load withdraws the old fill, so a banner on screen disappears until the answer comes. If
// loads 1 and 2 of a slot are both pending, 1 no longer matches the generation and is dropped
// without a notification.
void LocalAdClient::StartLoad(const std::shared_ptr<Slot>& slot) {
  slot->loaded = false;
  slot->generation = nextGeneration_++;
  RefreshBanner(slot);
  pending_.push_back({engine_.time() + options_.loadDelay, slot, slot->generation});
}

void LocalAdClient::FinishDueLoads() {
  const double now = engine_.time();
  std::vector<PendingLoad> due;
  std::erase_if(pending_, [&](const PendingLoad& load) {
    if (load.due > now) return false;
    due.push_back(load);
    return true;
  });
  for (const PendingLoad& load : due) {
    const auto slot = load.slot.lock();
    if (!slot || slot->generation != load.generation) continue;
    // Checked when the load falls due, so a load started before Initialize() can still fill.
    if (!initialized_) {
      Notify(*slot, AdEvent::FailedToLoad, "not initialised");
    } else if (options_.ads.empty() || !std::bernoulli_distribution(options_.fillRate)(random_)) {
      Notify(*slot, AdEvent::FailedToLoad, "no fill");
    } else {
      slot->loaded = true;
      slot->ad = nextAd_++;
      RefreshBanner(slot);
      Notify(*slot, AdEvent::Loaded);
    }
  }
}

// All banners share one strip, and the last one refreshed while visible and loaded takes it.
// Hiding a banner that has lost the strip leaves the other's card alone. Slots of the other
// advertisement kinds are never visible, so StartLoad() can pass them through here without effect.
void LocalAdClient::RefreshBanner(const std::shared_ptr<Slot>& slot) {
  const bool isShown = shownBanner_.lock() == slot;
  if (slot->visible && slot->loaded) {
    shownBanner_ = slot;
    screens_.ShowBanner(AdOf(*slot));
  } else if (isShown) {
    shownBanner_.reset();
    screens_.HideBanner();
  }
}

void LocalAdClient::ShowInterstitial(const std::shared_ptr<Slot>& slot) {
  if (!slot->loaded || screens_.interstitialShown()) {
    LogWarning("advertising: the interstitial was asked to show before it had loaded");
    return;
  }
  slot->loaded = false;
  shownInterstitial_ = slot;
  interstitialShownAt_ = engine_.time();
  screens_.ShowInterstitial(AdOf(*slot));
}

void LocalAdClient::CloseInterstitial() {
  // Taken before the reset, or there would be no slot left to notify.
  const auto slot = shownInterstitial_.lock();
  shownInterstitial_.reset();
  screens_.HideInterstitial();
  if (slot) Notify(*slot, AdEvent::Closed);
}

void LocalAdClient::ShowVideo() {
  Slot& slot = *rewarded_->slot;
  if (!slot.loaded || videoPlaying_) {
    LogWarning("advertising: the rewarded video was asked to show before it had loaded");
    return;
  }
  slot.loaded = false;
  videoPlaying_ = true;
  videoStartedAt_ = engine_.time();
  screens_.ShowVideo(AdOf(slot));
  AdvanceVideo();
  Notify(slot, AdEvent::Opening);
  Notify(slot, AdEvent::Started);
}

void LocalAdClient::AdvanceVideo() {
  if (!videoPlaying_) return;
  const double elapsed = engine_.time() - videoStartedAt_;
  if (elapsed >= kVideoLength) {
    videoPlaying_ = false;
    screens_.HideVideo();
    // The reward is posted ahead of Closed, and only here, so a video that is skipped or pressed
    // pays nothing.
    Notify(*rewarded_->slot, AdEvent::Rewarded);
    Notify(*rewarded_->slot, AdEvent::Closed);
    return;
  }
  // Rounding up keeps the count from reaching 0 while the video plays: 14.8 seconds left show 15,
  // and 0.5 show 1.
  const int secondsLeft = static_cast<int>(std::ceil(kVideoLength - elapsed));
  screens_.UpdateVideo(secondsLeft, elapsed, kVideoLength);
}

void LocalAdClient::EndVideo(bool pressed) {
  if (!videoPlaying_) return;
  videoPlaying_ = false;
  screens_.HideVideo();
  const Slot& slot = *rewarded_->slot;
  Notify(slot, AdEvent::Closed);
  if (pressed) {
    Notify(slot, AdEvent::LeavingApplication);
    if (options_.openPromoted) options_.openPromoted(AdOf(slot).promoted);
  }
}

// Covers what still needs Pump() as time passes. Once its close button is up, an interstitial only
// waits for a press and no longer counts.
bool LocalAdClient::HasWork() const {
  const bool closeButtonToCome =
      !shownInterstitial_.expired() && !screens_.interstitialCloseButtonShown();
  return !pending_.empty() || !queue_.empty() || videoPlaying_ || closeButtonToCome;
}

void LocalAdClient::Pump() {
  FinishDueLoads();
  if (shownInterstitial_.lock() && engine_.time() - interstitialShownAt_ >= kCloseButtonDelay) {
    screens_.ShowInterstitialCloseButton();
  }
  AdvanceVideo();
  // Last, so that what the steps above have posted can go out in the same call.
  queue_.Pump();
}

}  // namespace vantrel
