/*
 * Stands in for an ad network in tests: the ad objects count the calls made on them, and
 * notifications are posted to one queue that Pump() runs. Each banner or interstitial shares a
 * Record with the client, which also keeps a Live entry with a weak token for it. Loads are
 * answered through Answer() according to the script, and the Send methods post whatever event a
 * test picks. The ad objects hold a reference to the client, so the client has to outlive them.
 */
#include "platform/services/scripted_ad_client.h"

#include <algorithm>
#include <utility>

namespace vantrel {

// Counts its calls in the shared record and keeps a token, alive_, whose lifetime tells the client
// whether this banner can still be notified.
class ScriptedAdClient::Banner final : public BannerAd {
 public:
  Banner(ScriptedAdClient& client, std::shared_ptr<Record> record)
      : client_(client), record_(std::move(record)) {}
  void LoadAd(const AdRequest&) override {
    ++record_->loads;
    client_.Answer(live());
  }
  void Show() override {
    ++record_->shows;
    record_->visible = true;
  }
  void Hide() override {
    ++record_->hides;
    record_->visible = false;
  }
  void Destroy() override {
    record_->destroyed = true;
    record_->visible = false;
    // Expires the weak token in the client's list, so that SendToNewest passes over this banner
    // from now on.
    alive_.reset();
  }
  float GetHeightInPixels() const override { return client_.bannerHeight; }
  // The handlers pointer leads into this object, so it may be followed only while the token has
  // not expired.
  Live live() const { return {alive_, &handlers, record_}; }

 private:
  ScriptedAdClient& client_;
  std::shared_ptr<Record> record_;
  // The number is never read; only the ownership matters. The token goes with Destroy() or with
  // the object, whichever comes first.
  std::shared_ptr<const void> alive_ = std::make_shared<int>(0);
};

class ScriptedAdClient::Interstitial final : public InterstitialAd {
 public:
  Interstitial(ScriptedAdClient& client, std::shared_ptr<Record> record)
      : client_(client), record_(std::move(record)) {}
  void LoadAd(const AdRequest&) override {
    ++record_->loads;
    client_.Answer(live());
  }
  void Show() override { ++record_->shows; }
  void Destroy() override {
    record_->destroyed = true;
    alive_.reset();
  }
  // Called once by CreateInterstitial for the client's list and again on each load; both entries
  // watch the same token.
  Live live() const { return {alive_, &handlers, record_}; }

 private:
  ScriptedAdClient& client_;
  std::shared_ptr<Record> record_;
  std::shared_ptr<const void> alive_ = std::make_shared<int>(0);
};

// The client makes one of these, so it writes to the client's own `rewarded` record, and its Live
// entry carries no record.
class ScriptedAdClient::Rewarded final : public RewardedVideoAd {
 public:
  explicit Rewarded(ScriptedAdClient& client) : client_(client) {}
  void LoadAd(const AdRequest&, const std::string& adUnitId) override {
    client_.rewarded.adUnitId = adUnitId;
    ++client_.rewarded.loads;
    client_.Answer({alive_, &handlers, nullptr});
  }
  void Show() override { ++client_.rewarded.shows; }
  std::weak_ptr<const void> alive() const { return alive_; }

 private:
  ScriptedAdClient& client_;
  std::shared_ptr<const void> alive_ = std::make_shared<int>(0);
};

// Defined here because the header only declares Rewarded, and destroying the unique_ptr to it
// needs the complete type.
ScriptedAdClient::ScriptedAdClient() = default;
ScriptedAdClient::~ScriptedAdClient() = default;

void ScriptedAdClient::Initialize(const std::string& id) {
  ++initializeCount;
  applicationId = id;
}

std::unique_ptr<BannerAd> ScriptedAdClient::CreateBanner(const std::string& adUnitId) {
  auto record = std::make_shared<Record>();
  record->adUnitId = adUnitId;
  // The list takes its share before the pointer is moved into the banner, which is how the record
  // outlives the banner.
  banners.push_back(record);
  auto banner = std::make_unique<Banner>(*this, std::move(record));
  liveBanners_.push_back(banner->live());
  return banner;
}

std::unique_ptr<InterstitialAd> ScriptedAdClient::CreateInterstitial(const std::string& adUnitId) {
  auto record = std::make_shared<Record>();
  record->adUnitId = adUnitId;
  interstitials.push_back(record);
  auto interstitial = std::make_unique<Interstitial>(*this, std::move(record));
  liveInterstitials_.push_back(interstitial->live());
  return interstitial;
}

RewardedVideoAd& ScriptedAdClient::rewardedVideo() {
  // Made on first use and then kept, so every call returns the same object.
  if (!rewarded_) rewarded_ = std::make_unique<Rewarded>(*this);
  return *rewarded_;
}

void ScriptedAdClient::Pump() { queue_.Pump(); }

void ScriptedAdClient::Answer(const Live& ad) {
  // With no script the load is only counted, and the test answers later through a Send method.
  if (!answerLoads) return;
  PostAdEvent(queue_, ad.alive, ad.handlers, *answerLoads ? AdEvent::Loaded : AdEvent::FailedToLoad,
              *answerLoads ? "" : "no fill");
}

// Walks from the back, so with A, B and C created in that order and C destroyed, B gets the event.
// True means that the event was posted; the handlers still wait for Pump().
bool ScriptedAdClient::SendToNewest(const std::vector<Live>& ads, AdEvent event) {
  for (auto it = ads.rbegin(); it != ads.rend(); ++it) {
    if (it->alive.expired()) continue;
    PostAdEvent(queue_, it->alive, it->handlers, event,
                event == AdEvent::FailedToLoad ? "no fill" : "");
    return true;
  }
  return false;
}

bool ScriptedAdClient::SendBanner(AdEvent event) { return SendToNewest(liveBanners_, event); }

bool ScriptedAdClient::SendInterstitial(AdEvent event) {
  return SendToNewest(liveInterstitials_, event);
}

void ScriptedAdClient::SendRewarded(AdEvent event) {
  // The cast holds because rewardedVideo() creates nothing but a Rewarded. It also creates one if
  // needed, so a test may send before the game has asked for the video.
  auto& video = static_cast<Rewarded&>(rewardedVideo());
  PostAdEvent(queue_, video.alive(), &video.handlers, event,
              event == AdEvent::FailedToLoad ? "no fill" : "");
}

namespace {

int SumLoads(const std::vector<std::shared_ptr<ScriptedAdClient::Record>>& records) {
  int loads = 0;
  for (const auto& record : records) loads += record->loads;
  return loads;
}

// Goes by the record's flag, which only Destroy() sets, not by whether the object still exists.
int CountLive(const std::vector<std::shared_ptr<ScriptedAdClient::Record>>& records) {
  return static_cast<int>(std::count_if(records.begin(), records.end(),
                                        [](const auto& record) { return !record->destroyed; }));
}

}  // namespace

int ScriptedAdClient::BannerLoads() const { return SumLoads(banners); }
int ScriptedAdClient::InterstitialLoads() const { return SumLoads(interstitials); }
int ScriptedAdClient::LiveBanners() const { return CountLive(banners); }

}  // namespace vantrel
