/*
 * Puts a band naming the data folder at the top of the active scene for as long as the `failing`
 * callback returns true. AfterFrame asks the callback, looks for the canvas among the scene's
 * roots, builds it at the first failure and from then on only switches it on or off. The canvas is
 * found by name and no pointer to it is kept, so after a scene change the search simply misses and
 * a new one is built.
 */
#include "app/save_failure_notice.h"

#include <memory>
#include <utility>

#include "platform/engine/engine.h"
#include "platform/engine/renderers.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/ui_rect.h"
#include "platform/services/house_ad_screens.h"

namespace vantrel {
namespace {

// Canvas units of the 1080 x 1920 layout: a band along the top edge, above the HUD.
constexpr Vector2 kBandSize{1080.0f, 84.0f};
// Half the canvas height less half the band's: the centre sits at 918, so the band's 84 units end
// exactly at the top edge, 960.
constexpr float kBandY = 960.0f - 42.0f;
constexpr float kFontSize = 28.0f;

// Inactive roots are looked at too, which is how a hidden notice is found again instead of being
// built a second time.
SceneObject* FindRoot(const Scene& scene, const char* name) {
  for (const auto& root : scene.roots()) {
    if (root->name() == name) return root.get();
  }
  return nullptr;
}

}  // namespace

SaveFailureNotice::SaveFailureNotice(Engine& engine, std::filesystem::path dataDir,
                                     std::function<bool()> failing)
    : engine_(engine), dataDir_(std::move(dataDir)), failing_(std::move(failing)) {}

SceneObject* SaveFailureNotice::Build(Scene& scene) const {
  SceneObject* canvas = scene.CreateObject(kCanvasName);
  // Over the advertising banner, which would hide it, and under a full-window advertisement.
  canvas->AddComponent<Canvas>()->sortingOrder = HouseAdScreens::kBannerSortingOrder + 1;
  canvas->AddComponent<UiRect>()->size = {1080.0f, 1920.0f};

  SceneObject* band = canvas->CreateChild("SaveNotice");
  auto* bandRect = band->AddComponent<UiRect>();
  bandRect->size = kBandSize;
  bandRect->offset = {0.0f, kBandY};
  auto* image = band->AddComponent<Image>();
  image->color = {150, 20, 30, 235};
  image->raycastTarget = false;

  SceneObject* text = band->CreateChild(kLabelName);
  auto* textRect = text->AddComponent<UiRect>();
  textRect->size = {kBandSize.x - 40.0f, kBandSize.y};
  auto* label = text->AddComponent<TextLabel>();
  label->text = "Progress could not be saved in\n" + dataDir_.string();
  label->fontSize = kFontSize;
  auto material = std::make_shared<FontMaterial>();
  material->bold = true;
  label->SetMaterial(std::move(material));
  return canvas;
}

void SaveFailureNotice::AfterFrame() {
  Scene* scene = engine_.scenes().GetActiveScene();
  if (scene == nullptr) return;
  SceneObject* notice = FindRoot(*scene, kCanvasName);
  const bool failing = failing_();
  if (notice == nullptr) {
    if (!failing) return;
    notice = Build(*scene);
  }
  if (notice->activeSelf() != failing) notice->SetActive(failing);
}

}  // namespace vantrel
