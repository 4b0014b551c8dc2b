/*
 * Keeps one banner object with its load state, and switches the viewport between the default and
 * the banner-fitted one. Request() builds a new object, hooks its callbacks and starts a load. The
 * callbacks only set flags, so showing or reloading takes a separate call.
 */
#include "shell/banner.h"

#include <utility>

#include "platform/services/ad_client.h"
#include "shell/scene_load_manager.h"

namespace vantrel {

Banner::Banner(SceneLoadManager* loader, AdClient& client, std::string adUnitId)
    : sceneLoadManager(loader), client_(client), adUnitId_(std::move(adUnitId)) {}

Banner::~Banner() = default;

void Banner::Request() {
  loadNeed = false;
  Destroy();
  bannerView = client_.CreateBanner(adUnitId_);
  destroyed_ = false;
  loading_ = false;
  bannerView->handlers.onAdLoaded = [this] { HandleOnAdLoaded(); };
  bannerView->handlers.onAdOpening = [this] { HandleOnAdOpening(); };
  bannerView->handlers.onAdFailedToLoad = [this](const std::string& reason) {
    HandleOnAdFailedToLoad(reason);
  };
  LoadNew();
}

void Banner::LoadNew() {
  loadNeed = false;
  if (bannerView == nullptr || destroyed_ || loading_) return;
  loading_ = true;
  bannerView->LoadAd(AdRequest{});
  // Hidden until Show(), so loading a replacement also takes the current banner off the screen,
  // and the viewport goes back to the default with it.
  bannerView->Hide();
  loaded = false;
  shown = false;
  if (sceneLoadManager != nullptr) sceneLoadManager->ChangeViewportDefault();
}

void Banner::Show() {
  if (bannerView == nullptr || destroyed_) return;
  if (sceneLoadManager != nullptr) sceneLoadManager->ChangeViewportFitBanner();
  bannerView->Show();
  shown = true;
}

void Banner::Destroy() {
  if (bannerView == nullptr || destroyed_) return;
  bannerView->Destroy();
  // bannerView stays set, so this flag is what turns LoadNew(), Show() and a second Destroy()
  // away.
  destroyed_ = true;
  loading_ = false;
  loaded = false;
  shown = false;
  if (sceneLoadManager != nullptr) sceneLoadManager->ChangeViewportDefault();
}

float Banner::GetHeight() const {
  return bannerView != nullptr ? bannerView->GetHeightInPixels() : 0.0f;
}

void Banner::HandleOnAdLoaded() {
  loading_ = false;
  loaded = true;
  loadedInRun = true;
  lastLoadFailed = false;
}

void Banner::HandleOnAdOpening() { loadNeed = true; }

void Banner::HandleOnAdFailedToLoad(const std::string&) {
  // Without this the next LoadNew() would return early, as if a load were still running.
  loading_ = false;
  lastLoadFailed = true;
  loadNeed = true;
}

}  // namespace vantrel
