#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/media/render_backend.h"

namespace vantrel {

class Engine;
class SceneObject;
class TextLabel;

// One house advertisement: a card that promotes something of the game itself.
struct HouseAd {
  // What pressing it opens; handed to the client's open handler.
  std::string promoted;
  std::string title;
  std::string line;
  Color color{40, 90, 200, 255};
};

// The interface objects that show the house advertisements, made in the first loaded scene
// (the one that lives for the whole run) over every other canvas. Each screen is a root
// canvas, inactive while it is not shown. Names are those a script presses by.
class HouseAdScreens {
 public:
  // Canvas units of the 1080 x 1920 layout.
  static constexpr float kBannerHeight = 150.0f;
  static constexpr int kBannerSortingOrder = 100;
  static constexpr int kFullScreenSortingOrder = 200;

  struct Actions {
    std::function<void()> bannerPressed;
    std::function<void()> interstitialClosed;
    std::function<void()> videoSkipped;
    std::function<void()> videoPressed;
  };

  HouseAdScreens(Engine& engine, Actions actions);
  HouseAdScreens(const HouseAdScreens&) = delete;
  HouseAdScreens& operator=(const HouseAdScreens&) = delete;
  ~HouseAdScreens();

  // Nothing is shown while there is no scene to show it in.
  void ShowBanner(const HouseAd& ad);
  void HideBanner();
  void ShowInterstitial(const HouseAd& ad);
  void ShowInterstitialCloseButton();
  void HideInterstitial();
  void ShowVideo(const HouseAd& ad);
  // The countdown (whole seconds left) and the animation's phase at `elapsed` seconds.
  void UpdateVideo(int secondsLeft, double elapsed, double length);
  void HideVideo();

  bool bannerShown() const;
  bool interstitialShown() const;
  bool interstitialCloseButtonShown() const;
  bool videoShown() const;

 private:
  struct View;
  // The screen's objects, made on first use; nullptr without a scene.
  View* Banner();
  View* Interstitial();
  View* Video();
  std::unique_ptr<View> MakeBanner();
  std::unique_ptr<View> MakeFullScreen(const std::string& name, bool video);
  bool Valid(const std::unique_ptr<View>& view) const;
  static void Present(View& view, const HouseAd& ad);

  Engine& engine_;
  Actions actions_;
  std::unique_ptr<View> banner_;
  std::unique_ptr<View> interstitial_;
  std::unique_ptr<View> video_;
};

}  // namespace vantrel
