#pragma once

#include <memory>
#include <vector>

#include "platform/engine/script.h"
#include "platform/services/ad_client.h"
#include "shell/banner.h"
#include "shell/interstitial.h"
#include "shell/rewarded_video.h"

namespace vantrel {

class SceneLoadManager;

// The advertising coordinator of the start scene. It owns the banner, the interstitial and
// the rewarded video; once the first scene load has initialised it, a reload every
// RELOAD_AD_REST_TIME seconds loads what is missing and puts a loaded banner on screen. Ad
// removal keeps banners and interstitials away; once it is bought, the banner on screen and
// the interstitial waiting to be shown go at once.
class AdManager : public Script {
 public:
  static constexpr float RELOAD_AD_REST_TIME = 5.0f;
  // The first reload, after InitAds().
  static constexpr double kFirstReloadDelay = 0.01;

  SceneLoadManager* sceneLoadManager = nullptr;
  // Created by InitAds().
  std::unique_ptr<Banner> banner;
  // Created with the script.
  std::unique_ptr<Interstitial> interstitial;
  std::unique_ptr<RewardedVideo> rewardedVideo;

  // Scene data: the client the advertisements come from (it must outlive the scene) and
  // the identifiers to ask it for.
  AdClient* client = nullptr;
  AdUnits units;

  ~AdManager() override;

  void OnCreate() override;
  // Delivers the client's notifications, and notices ad removal bought during the run.
  void OnFrame() override;
  // Only while the client has work: ad removal comes through input, which brings frames.
  bool WantsFrames() const override;
  std::vector<RequiredReference> RequiredReferences() const override;

  // Once per run, by the scene loader at the end of the first load; later calls do nothing.
  void InitAds();
  void RequestAndLoadAds();
  void AdReload();

  // For an interstitial whose close never came: a fresh one is requested in its place
  // (none with ad removal on).
  void AbandonInterstitial();

  bool isInitialized() const { return initialized_; }

 private:
  // Takes the banner off the screen and drops the interstitial that waits to be shown.
  void StopShowingAds();

  bool initialized_ = false;
  bool adsStopped_ = false;
};

}  // namespace vantrel
