#pragma once

#include <memory>
#include <string>

namespace vantrel {

class AdClient;
class BannerAd;
class SceneLoadManager;

// The banner advertisement at the top of the screen. A loaded banner is put on screen by the
// periodic reload, and the cameras then make room for it; a failed load, or the player
// opening it, asks the next reload for a new one.
class Banner {
 public:
  // The client's banner object, or nullptr. A destroyed one stays until the next Request().
  std::unique_ptr<BannerAd> bannerView;
  bool loaded = false;
  bool shown = false;
  bool loadNeed = true;
  // A banner has loaded at least once in this run: a game may count on one showing.
  bool loadedInRun = false;
  // The latest load failed (and none has loaded since).
  bool lastLoadFailed = false;
  SceneLoadManager* sceneLoadManager = nullptr;

  Banner(SceneLoadManager* sceneLoadManager, AdClient& client, std::string adUnitId);
  ~Banner();

  void Request();
  void LoadNew();
  void Show();
  void Destroy();
  // Pixels; 0 without a banner object.
  float GetHeight() const;
  bool IsLoaded() const { return loaded; }
  bool IsShown() const { return shown; }
  bool IsLoadNeed() const { return loadNeed; }

  void HandleOnAdLoaded();
  void HandleOnAdOpening();
  void HandleOnAdFailedToLoad(const std::string& reason);

 private:
  AdClient& client_;
  std::string adUnitId_;
  // A load of the current banner object is under way: one at a time.
  bool loading_ = false;
  bool destroyed_ = false;
};

}  // namespace vantrel
