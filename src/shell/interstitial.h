#pragma once

#include <memory>
#include <string>

namespace vantrel {

class AdClient;
class InterstitialAd;

// The full-screen advertisement the scene loader shows between two content scenes. Closing
// it starts loading the next one at once; a failed load is retried by the periodic reload
// until one succeeds.
class Interstitial {
 public:
  // The client's interstitial object, or nullptr.
  std::unique_ptr<InterstitialAd> interstitial;
  bool shown = false;
  bool loadNeed = true;
  bool loaded = false;

  Interstitial(AdClient& client, std::string adUnitId);
  ~Interstitial();

  void Request();
  // Only one load at a time: a call while one is under way is dropped.
  void LoadNew();
  void Show();
  void Destroy();
  bool IsLoaded() const { return loaded; }
  bool IsShown() const { return shown; }
  bool IsLoadNeed() const { return loadNeed; }

  void HandleOnAdClosed();
  void HandleOnAdFailedToLoad(const std::string& reason);
  void HandleOnAdLoaded();

 private:
  AdClient& client_;
  std::string adUnitId_;
  bool loading_ = false;
};

}  // namespace vantrel
