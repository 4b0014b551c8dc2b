/*
 * Carries one interstitial ad through request, load, show and close. Request replaces the ad,
 * points its callbacks at this object and starts a load; the callbacks then keep the flags, and a
 * close loads again through the same ad. A failure only raises loadNeed, which the next Request
 * lowers.
 */
#include "shell/interstitial.h"

#include <utility>

#include "platform/services/ad_client.h"

namespace vantrel {

Interstitial::Interstitial(AdClient& client, std::string adUnitId)
    : client_(client), adUnitId_(std::move(adUnitId)) {}

// Defined here because unique_ptr's deleter needs the complete InterstitialAd, which the header
// only forward-declares.
Interstitial::~Interstitial() = default;

void Interstitial::Request() {
  loadNeed = false;
  // Also clears loading_; with an old load still pending, LoadNew below would otherwise drop the
  // new one.
  Destroy();
  interstitial = client_.CreateInterstitial(adUnitId_);
  interstitial->handlers.onAdClosed = [this] { HandleOnAdClosed(); };
  interstitial->handlers.onAdFailedToLoad = [this](const std::string& reason) {
    HandleOnAdFailedToLoad(reason);
  };
  interstitial->handlers.onAdLoaded = [this] { HandleOnAdLoaded(); };
  LoadNew();
}

void Interstitial::LoadNew() {
  if (interstitial == nullptr || loading_) return;
  loading_ = true;
  interstitial->LoadAd(AdRequest{});
  loaded = false;
}

void Interstitial::Show() {
  if (interstitial == nullptr) return;
  // Set before the call, so a close reported from inside Show still ends with shown false.
  shown = true;
  interstitial->Show();
}

void Interstitial::Destroy() {
  if (interstitial == nullptr) return;
  interstitial->Destroy();
  interstitial.reset();
  loading_ = false;
  loaded = false;
}

void Interstitial::HandleOnAdClosed() {
  shown = false;
  LoadNew();
}

void Interstitial::HandleOnAdFailedToLoad(const std::string&) {
  loading_ = false;
  loadNeed = true;
}

void Interstitial::HandleOnAdLoaded() {
  loading_ = false;
  loaded = true;
}

}  // namespace vantrel
