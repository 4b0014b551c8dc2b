/*
 * Coordinates three kinds of advertisement over one client. OnCreate makes the interstitial and
 * the rewarded video, and InitAds adds the banner, starts the client, sends the first requests and
 * schedules AdReload. OnFrame pumps the client and watches for ad removal, which affects the
 * banner and the interstitial but leaves the rewarded video alone.
 */
#include "shell/ad_manager.h"

#include "economy/ad_remove.h"
#include "platform/log/log.h"
#include "shell/scene_load_manager.h"

namespace vantrel {

AdManager::~AdManager() = default;

std::vector<RequiredReference> AdManager::RequiredReferences() const {
  return {{"sceneLoadManager", sceneLoadManager}, {"client", client}};
}

void AdManager::OnCreate() {
  if (client == nullptr) {
    LogError("The advertising coordinator has no advertising client");
    return;
  }
  interstitial = std::make_unique<Interstitial>(*client, units.interstitial);
  rewardedVideo = std::make_unique<RewardedVideo>(*client, units.rewardedVideo);
}

void AdManager::OnFrame() {
  if (client == nullptr) return;
  client->Pump();
  // The banner exists only after InitAds, and StopShowingAds uses it, hence the first test. The
  // second keeps the teardown from repeating on later frames.
  if (initialized_ && !adsStopped_ && AdRemove::Get()) StopShowingAds();
}

bool AdManager::WantsFrames() const { return client != nullptr && client->HasWork(); }

void AdManager::InitAds() {
  if (initialized_ || client == nullptr) return;
  initialized_ = true;
  // Must exist before RequestAndLoadAds and the repeating reload, which both use it.
  banner = std::make_unique<Banner>(sceneLoadManager, *client, units.banner);
  client->Initialize(units.applicationId);
  RequestAndLoadAds();
  InvokeRepeating([this] { AdReload(); }, kFirstReloadDelay, RELOAD_AD_REST_TIME);
}

void AdManager::RequestAndLoadAds() {
  if (!AdRemove::Get()) {
    banner->Request();
    interstitial->Request();
  } else {
    // Removal was already in force, so no banner or interstitial was requested and OnFrame has
    // nothing to take down.
    adsStopped_ = true;
  }
  rewardedVideo->Request();
}

void AdManager::AdReload() {
  if (!AdRemove::Get()) {
    // Loading and showing are separate branches: a pass that starts a load leaves showing to a
    // later pass, 5 seconds on. Without a scene loader, nothing holds a loaded banner back.
    if (banner->IsLoadNeed()) {
      banner->LoadNew();
    } else if (banner->IsLoaded() && !banner->IsShown() &&
               (sceneLoadManager == nullptr || sceneLoadManager->BannerMayShow())) {
      banner->Show();
    }
    if (!interstitial->IsLoaded() && interstitial->IsLoadNeed()) interstitial->LoadNew();
  }
  if (!rewardedVideo->IsLoaded() && rewardedVideo->IsLoadNeed()) rewardedVideo->LoadNew();
}

void AdManager::AbandonInterstitial() {
  interstitial->shown = false;
  if (AdRemove::Get()) {
    interstitial->Destroy();
  } else {
    interstitial->Request();
  }
}

void AdManager::StopShowingAds() {
  adsStopped_ = true;
  banner->Destroy();
  // One that is on screen now finishes; the loader shows none after it.
  if (!interstitial->IsShown()) interstitial->Destroy();
}

}  // namespace vantrel
