/*
 * Builds and updates the game's own advertisement screens from scene objects: a banner strip, an
 * interstitial card and a video card. Each is built hidden in the first scene when it is first
 * shown and then reused, with Present filling in the advertisement at hand. A view keeps plain
 * pointers to its objects, so later calls ask Valid first, and a show builds a new view when the
 * old objects are gone. Presses are only passed on through actions_; the caller keeps the time and
 * decides when a screen updates or hides.
 */
#include "platform/services/house_ad_screens.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "platform/engine/button.h"
#include "platform/engine/engine.h"
#include "platform/engine/renderers.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/screen.h"
#include "platform/engine/screen_cover.h"
#include "platform/engine/ui_rect.h"

namespace vantrel {
namespace {

constexpr Color kBackdrop{0, 0, 0, 255};
constexpr Color kInk{12, 16, 30, 255};
constexpr Color kWhite{255, 255, 255, 255};
constexpr Color kShade{0, 0, 0, 90};
// On the 1080 x 1920 layout a centred card leaves 90 units free at each side and 360 above and
// below.
constexpr float kCardWidth = 900.0f;
constexpr float kCardHeight = 1200.0f;
// Width of both the track and the full bar, so that a finished video fills the track exactly.
constexpr float kProgressWidth = 760.0f;
// The pulse of the video's animation, per second.
constexpr double kPulseRate = 1.25;

// Makes a new material on each call, so changing one label's look leaves the others alone.
std::shared_ptr<FontMaterial> TextMaterial(bool bold) {
  auto material = std::make_shared<FontMaterial>();
  material->faceColor = kWhite;
  material->outlineColor = kInk;
  material->outlineWidth = bold ? 0.06f : 0.0f;
  material->underlayColor = {0, 0, 0, 140};
  material->underlayOffset = {0.03f, -0.04f};
  material->bold = bold;
  return material;
}

// A child whose rectangle spans the anchors (fractions of the parent) moved by the offsets.
SceneObject* Area(SceneObject& parent, const std::string& name, Vector2 anchorMin,
                  Vector2 anchorMax, Vector2 offsetMin = {}, Vector2 offsetMax = {}) {
  SceneObject* object = parent.CreateChild(name);
  auto* rect = object->AddComponent<UiRect>();
  rect->anchorMin = anchorMin;
  rect->anchorMax = anchorMax;
  // Size and offset are cleared before the corners are set, so the rectangle starts out as the
  // anchored area itself.
  rect->size = {0.0f, 0.0f};
  rect->offset = {0.0f, 0.0f};
  rect->SetOffsetMin(offsetMin);
  rect->SetOffsetMax(offsetMax);
  return object;
}

// A child of a fixed size whose pivot sits at the anchor point, moved by `at`.
SceneObject* Box(SceneObject& parent, const std::string& name, Vector2 anchor, Vector2 pivot,
                 Vector2 size, Vector2 at = {}) {
  SceneObject* object = parent.CreateChild(name);
  auto* rect = object->AddComponent<UiRect>();
  // Both anchors share one point, so the box keeps its given size whatever the size of its parent.
  rect->anchorMin = anchor;
  rect->anchorMax = anchor;
  rect->pivot = pivot;
  rect->size = size;
  rect->offset = at;
  return object;
}

// Decoration laid over a button passes false for takesPointer, so that it does not catch presses
// meant for the button beneath.
Image* Paint(SceneObject& object, Color color, float corner = 0.0f, bool takesPointer = true) {
  auto* image = AddImage(object, color, corner);
  image->raycastTarget = takesPointer;
  return image;
}

TextLabel* Text(SceneObject& object, const std::string& text, float size, bool bold,
                HorizontalAlign align = HorizontalAlign::Center) {
  auto* label = AddTextLabel(object, text, size, TextMaterial(bold));
  label->horizontalAlign = align;
  return label;
}

Button* Press(SceneObject& object, std::function<void()> action) {
  auto* button = object.AddComponent<Button>();
  button->onClick.AddListener(std::move(action));
  return button;
}

Color Lighter(Color c, int by) {
  // The sum is an int and is capped before it is narrowed to a byte: with 70 added, 12 becomes 82
  // and 200 becomes 255 instead of wrapping round. There is no lower cap, so the amount must not
  // be negative.
  const auto up = [by](std::uint8_t v) { return static_cast<std::uint8_t>(std::min(255, v + by)); };
  return {up(c.r), up(c.g), up(c.b), c.a};
}

}  // namespace

// Pointers into the objects of one screen, usable only while Valid accepts the view. Which are set
// depends on the kind: only an interstitial has closeButton, and only a video has pulse,
// pulseImage, progress and countdown.
struct HouseAdScreens::View {
  SceneObject* root = nullptr;
  std::weak_ptr<const void> lifetime;
  Image* face = nullptr;
  TextLabel* title = nullptr;
  TextLabel* line = nullptr;
  SceneObject* closeButton = nullptr;
  UiRect* pulse = nullptr;
  Image* pulseImage = nullptr;
  UiRect* progress = nullptr;
  TextLabel* countdown = nullptr;
  // Its fit to the screen's shape.
  ScreenCover* cover = nullptr;
};

HouseAdScreens::HouseAdScreens(Engine& engine, Actions actions)
    : engine_(engine), actions_(std::move(actions)) {}

HouseAdScreens::~HouseAdScreens() {
  // The button listeners capture this object, so the screens must not outlive it. Those already
  // destroyed along with their scene are passed over.
  for (auto* view : {&banner_, &interstitial_, &video_}) {
    if (Valid(*view)) (*view)->root->Destroy();
  }
}

bool HouseAdScreens::Valid(const std::unique_ptr<View>& view) const {
  // The order matters: root may be followed only once lifetime shows that the object still exists.
  // The last test also turns down an object that is already destroyed but still referenced.
  return view != nullptr && !view->lifetime.expired() && !view->root->isDestroyed();
}

// Overwrites everything that differs between advertisements, so a reused view keeps nothing of the
// one before.
void HouseAdScreens::Present(View& view, const HouseAd& ad) {
  view.face->color = ad.color;
  view.title->text = ad.title;
  view.line->text = ad.line;
  if (view.pulseImage != nullptr) view.pulseImage->color = Lighter(ad.color, 70);
  // Laid out for the screen now, even when it shows after this frame's hooks.
  if (view.cover != nullptr) view.cover->Fit();
}

std::unique_ptr<HouseAdScreens::View> HouseAdScreens::MakeBanner() {
  // Without a scene there is nowhere to build. The show that asked then does nothing, and the next
  // one tries again.
  if (engine_.scenes().sceneCount() == 0) return nullptr;
  auto view = std::make_unique<View>();
  SceneObject* root = engine_.scenes().GetSceneAt(0)->CreateObject("HouseBannerCanvas");
  root->AddComponent<Canvas>()->sortingOrder = kBannerSortingOrder;
  // Stays inactive until ShowBanner has filled it, so the empty strip is never presented.
  root->SetActive(false);
  view->root = root;
  view->lifetime = root->lifetime();
  // The strip spans the width of the screen, flush with its top: the canvas takes the
  // screen's shape at the 1080 x 1920 layout's scale, so the strip keeps its height.
  view->cover = root->AddComponent<ScreenCover>();
  // Both anchors lie on the top edge and only the lower corner is moved, down by kBannerHeight,
  // which gives the strip its height.
  SceneObject* banner = Area(*root, "BannerAd", {0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, -kBannerHeight});
  view->face = Paint(*banner, kInk);
  Press(*banner, [this] {
    // Tested at the moment of the press, because calling an empty std::function throws.
    if (actions_.bannerPressed) actions_.bannerPressed();
  });
  SceneObject* tag =
      Box(*banner, "BannerAdTag", {0.0f, 0.5f}, {0.0f, 0.5f}, {70.0f, 44.0f}, {24.0f, 0.0f});
  Paint(*tag, kShade, 0.2f, false);
  Text(*Area(*tag, "BannerAdTagTxt", {0.0f, 0.0f}, {1.0f, 1.0f}), "Ad", 26.0f, true);
  // The title takes the upper half of the strip and the line the lower. Their left inset of 120
  // clears the tag, which ends at 24 + 70 = 94.
  view->title = Text(
      *Area(*banner, "BannerAdTitle", {0.0f, 0.5f}, {1.0f, 1.0f}, {120.0f, -6.0f}, {-40.0f, -8.0f}),
      "", 50.0f, true, HorizontalAlign::Left);
  view->line = Text(
      *Area(*banner, "BannerAdLine", {0.0f, 0.0f}, {1.0f, 0.5f}, {120.0f, 10.0f}, {-40.0f, 4.0f}),
      "", 34.0f, false, HorizontalAlign::Left);
  return view;
}

// Builds the parts both kinds share, then branches: an interstitial gets a close button and
// returns early, while a video goes on to its pulse, progress bar, countdown and skip button. The
// name prefixes most of the objects.
std::unique_ptr<HouseAdScreens::View> HouseAdScreens::MakeFullScreen(const std::string& name,
                                                                     bool video) {
  if (engine_.scenes().sceneCount() == 0) return nullptr;
  auto view = std::make_unique<View>();
  SceneObject* root = engine_.scenes().GetSceneAt(0)->CreateObject(name);
  root->AddComponent<Canvas>()->sortingOrder = kFullScreenSortingOrder;
  root->SetActive(false);
  view->root = root;
  view->lifetime = root->lifetime();
  // Over the whole screen of any shape, the card at the 1080 x 1920 layout's scale.
  view->cover = root->AddComponent<ScreenCover>();
  // Opaque and taking the pointer: nothing of the game shows or answers behind it.
  Paint(*Area(*root, name + "Backdrop", {0.0f, 0.0f}, {1.0f, 1.0f}), kBackdrop);
  // The video's card sits 60 units higher to make room for the skip button below it.
  SceneObject* card = Box(*root, name + "Card", {0.5f, 0.5f}, {0.5f, 0.5f},
                          {kCardWidth, kCardHeight}, {0.0f, video ? 60.0f : 0.0f});
  view->face = Paint(*card, kInk, 0.05f);
  SceneObject* tag =
      Box(*card, name + "Tag", {0.0f, 1.0f}, {0.0f, 1.0f}, {290.0f, 56.0f}, {40.0f, -40.0f});
  Paint(*tag, kShade, 0.3f, false);
  Text(*Area(*tag, name + "TagTxt", {0.0f, 0.0f}, {1.0f, 1.0f}), "Advertisement", 30.0f, true);
  // Measured from the card's centre. The video's title sits in the middle because the pulse fills
  // the space above it; the interstitial's moves up because its mark fills the lower part.
  view->title = Text(*Box(*card, name + "Title", {0.5f, 0.5f}, {0.5f, 0.5f}, {820.0f, 160.0f},
                          {0.0f, video ? 0.0f : 280.0f}),
                     "", 92.0f, true);
  view->line = Text(*Box(*card, name + "Line", {0.5f, 0.5f}, {0.5f, 0.5f}, {820.0f, 120.0f},
                         {0.0f, video ? -140.0f : 60.0f}),
                    "", 44.0f, false);
  if (!video) {
    SceneObject* close = Box(*card, "InterstitialCloseBtn", {1.0f, 1.0f}, {1.0f, 1.0f},
                             {110.0f, 110.0f}, {-30.0f, -30.0f});
    Paint(*close, kShade, 0.5f);
    Text(*Area(*close, "InterstitialCloseBtnTxt", {0.0f, 0.0f}, {1.0f, 1.0f}), "\u00d7", 80.0f,
         true);
    // Only reports the press; the screen stays up until HideInterstitial is called.
    Press(*close, [this] {
      if (actions_.interstitialClosed) actions_.interstitialClosed();
    });
    // Hidden until ShowInterstitialCloseButton, so the player cannot close the advertisement
    // before the caller allows it.
    close->SetActive(false);
    view->closeButton = close;
    SceneObject* mark =
        Box(*card, name + "Mark", {0.5f, 0.0f}, {0.5f, 0.5f}, {420.0f, 420.0f}, {0.0f, 330.0f});
    Paint(*mark, kShade, 0.5f, false);
    return view;
  }
  // The whole card acts as the video's button, so the pulse and track painted on it let the
  // pointer through.
  Press(*card, [this] {
    if (actions_.videoPressed) actions_.videoPressed();
  });
  SceneObject* pulse =
      Box(*card, name + "Pulse", {0.5f, 1.0f}, {0.5f, 0.5f}, {280.0f, 280.0f}, {0.0f, -290.0f});
  view->pulse = pulse->GetComponent<UiRect>();
  view->pulseImage = Paint(*pulse, kWhite, 0.28f, false);
  SceneObject* track = Box(*card, name + "Track", {0.5f, 0.0f}, {0.5f, 0.5f},
                           {kProgressWidth, 28.0f}, {0.0f, 250.0f});
  Paint(*track, kShade, 0.5f, false);
  // Anchored and pivoted at the track's left end with no width, so that UpdateVideo fills it from
  // left to right by changing the width alone.
  SceneObject* bar = Box(*track, name + "Progress", {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 28.0f});
  Paint(*bar, kWhite, 0.5f, false);
  view->progress = bar->GetComponent<UiRect>();
  view->countdown = Text(*Box(*card, "RewardedCountdownTxt", {0.5f, 0.0f}, {0.5f, 0.5f},
                              {800.0f, 100.0f}, {0.0f, 140.0f}),
                         "", 52.0f, true);
  // A child of the root, not of the card, so it stays apart from the card's own button. The card
  // reaches down to 60 - 600 = -540 and the button's top is at -650 + 65 = -585, which leaves a
  // gap of 45.
  SceneObject* skip = Box(*root, "RewardedSkipBtn", {0.5f, 0.5f}, {0.5f, 0.5f}, {520.0f, 130.0f},
                          {0.0f, -kCardHeight * 0.5f - 50.0f});
  Paint(*skip, {60, 66, 84, 255}, 0.3f);
  Text(*Area(*skip, "RewardedSkipBtnTxt", {0.0f, 0.0f}, {1.0f, 1.0f}), "Skip (no reward)", 44.0f,
       true);
  Press(*skip, [this] {
    if (actions_.videoSkipped) actions_.videoSkipped();
  });
  return view;
}

HouseAdScreens::View* HouseAdScreens::Banner() {
  // Builds on first use and again after the old objects are gone; replacing the view then discards
  // only stale pointers. The result is null while there is no scene, so callers must check it.
  if (!Valid(banner_)) banner_ = MakeBanner();
  return banner_.get();
}

HouseAdScreens::View* HouseAdScreens::Interstitial() {
  if (!Valid(interstitial_)) interstitial_ = MakeFullScreen("InterstitialAd", false);
  return interstitial_.get();
}

HouseAdScreens::View* HouseAdScreens::Video() {
  if (!Valid(video_)) video_ = MakeFullScreen("RewardedVideoAd", true);
  return video_.get();
}

void HouseAdScreens::ShowBanner(const HouseAd& ad) {
  if (View* view = Banner()) {
    // Filled before it is activated, so the previous advertisement does not flash up.
    Present(*view, ad);
    view->root->SetActive(true);
  }
}

void HouseAdScreens::HideBanner() {
  if (Valid(banner_)) banner_->root->SetActive(false);
}

void HouseAdScreens::ShowInterstitial(const HouseAd& ad) {
  if (View* view = Interstitial()) {
    Present(*view, ad);
    // The view is reused, and the button may still be on from the last showing.
    view->closeButton->SetActive(false);
    view->root->SetActive(true);
  }
}

void HouseAdScreens::ShowInterstitialCloseButton() {
  if (Valid(interstitial_)) interstitial_->closeButton->SetActive(true);
}

void HouseAdScreens::HideInterstitial() {
  if (Valid(interstitial_)) interstitial_->root->SetActive(false);
}

void HouseAdScreens::ShowVideo(const HouseAd& ad) {
  if (View* view = Video()) {
    Present(*view, ad);
    view->root->SetActive(true);
  }
}

// Sets the whole animation from elapsed and adds nothing up between calls, so it may be called at
// any rate. The countdown prints secondsLeft as given; keeping it in step with elapsed is up to
// the caller.
void HouseAdScreens::UpdateVideo(int secondsLeft, double elapsed, double length) {
  if (!Valid(video_)) return;
  View& view = *video_;
  const std::string text = "Reward in " + std::to_string(secondsLeft) + " s";
  // The label is left untouched while the number of seconds stays the same, as it does for many
  // frames in a row.
  if (view.countdown->text != text) view.countdown->text = text;
  const double phase = std::sin(2.0 * std::numbers::pi * kPulseRate * elapsed);
  // One beat lasts 1 / 1.25 = 0.8 seconds: the scale peaks at 1.12 after 0.2 seconds and is
  // smallest, 0.88, after 0.6.
  const float scale = static_cast<float>(1.0 + 0.12 * phase);
  view.pulse->transform().SetLocalScale({scale, scale, 1.0f});
  // Turns 40 degrees per second, a full circle in 9 seconds.
  view.pulse->transform().SetLocalEulerAngles({0.0f, 0.0f, static_cast<float>(elapsed * 40.0)});
  // A length of 0 counts as finished, which avoids dividing by it. With 7.5 of 30 seconds gone the
  // share is 0.25 and the bar is 190 wide; past the end it stays at 760.
  const double done = length > 0.0 ? std::clamp(elapsed / length, 0.0, 1.0) : 1.0;
  view.progress->size.x = static_cast<float>(kProgressWidth * done);
}

void HouseAdScreens::HideVideo() {
  if (Valid(video_)) video_->root->SetActive(false);
}

// A banner whose objects are gone counts as not shown, and asking does not build one.
bool HouseAdScreens::bannerShown() const { return Valid(banner_) && banner_->root->activeSelf(); }

bool HouseAdScreens::interstitialShown() const {
  return Valid(interstitial_) && interstitial_->root->activeSelf();
}

bool HouseAdScreens::interstitialCloseButtonShown() const {
  // Asks for the button's own switch, which HideInterstitial leaves as it is; interstitialShown
  // tells whether the screen around it is on.
  return Valid(interstitial_) && interstitial_->closeButton->activeSelf();
}

bool HouseAdScreens::videoShown() const { return Valid(video_) && video_->root->activeSelf(); }

}  // namespace vantrel
