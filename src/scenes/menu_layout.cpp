#include "scenes/menu_layout.h"

#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/camera.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/screen.h"
#include "platform/engine/screen_cover.h"
#include "platform/engine/ui_rect.h"
#include "scenes/wide_panel.h"
#include "shell/background_mover.h"
#include "shell/scene_layout.h"

namespace vantrel {
namespace {

// The title (its text and its row of tiles) spans 750 down to 400 and the buttons 235 down
// to -935 in the column; in landscape each group is centred in the height of its own half.
constexpr float kHalfWidth = 540.0f;
constexpr Vector2 kPortraitReference{Screen::kReferenceWidth, Screen::kReferenceHeight};
constexpr float kTitleMiddleY = 575.0f;
constexpr float kButtonsMiddleY = -350.0f;

bool IsTitle(std::string_view name) { return name == "TitleTxt" || name == "TitleTiles"; }
// Out of the way of the rest in the top right corner, at the same distance from it.
bool InTheCorner(std::string_view name) { return name == "QuitBtn"; }

struct Placed {
  UiRect* rect;
  Vector2 portrait;
  Vector2 landscape;
  // Keeps its distance from the canvas's top right corner, whatever the canvas's size.
  bool corner;
};

}  // namespace

void AddMenuLayout(Scene& scene, Camera& camera, SceneObject& canvas, SceneObject& mainPanel,
                   BackgroundMover& background) {
  std::vector<Placed> placed;
  for (const auto& child : mainPanel.children()) {
    auto* rect = child->GetComponent<UiRect>();
    if (rect == nullptr) continue;
    const Vector2 at = rect->offset;
    const Vector2 landscape = IsTitle(child->name())
                                  ? Vector2{at.x - kHalfWidth, at.y - kTitleMiddleY}
                                  : Vector2{at.x + kHalfWidth, at.y - kButtonsMiddleY};
    placed.push_back({rect, at, landscape, InTheCorner(child->name())});
  }
  auto* layout = scene.CreateObject(SceneLayout::kName)->AddComponent<SceneLayout>();
  layout->arrange = [view = &camera, canvasObject = &canvas, panel = &mainPanel,
                     mover = &background, placed = std::move(placed)](const LayoutFrame& frame) {
    const bool wide = frame.shape == LayoutShape::Landscape;
    auto* canvasRoot = canvasObject->GetComponent<Canvas>();
    // A wide canvas takes the play area's shape, so its background fills it edge to edge.
    const Rect& area = frame.playArea;
    const Vector2 reference = !wide ? kPortraitReference
                              : area.height > 0.0f
                                  ? CoveringSize(area.width / area.height, kMenuLandscapeReference)
                                  : kMenuLandscapeReference;
    canvasRoot->referenceSize = reference;
    canvasObject->GetComponent<UiRect>()->size = reference;
    panel->GetComponent<UiRect>()->size = reference;
    // The background leaves to the left by its whole width.
    mover->target = -reference.x;
    for (const Placed& p : placed) {
      p.rect->offset = p.corner ? p.portrait + (reference - kPortraitReference) * 0.5f
                       : wide   ? p.landscape
                                : p.portrait;
    }
    for (const auto& child : canvasObject->children()) {
      if (auto* wideable = child->GetComponent<WidePanel>()) {
        wideable->Arrange(frame.shape, reference);
      }
    }
    if (frame.cameraRect) {
      view->SetPixelRect(*frame.cameraRect);
    } else {
      view->ResetPixelRect();
    }
  };
}

}  // namespace vantrel
