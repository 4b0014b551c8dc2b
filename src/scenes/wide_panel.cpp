#include "scenes/wide_panel.h"

#include <algorithm>

#include "platform/engine/scene_object.h"
#include "platform/engine/ui_rect.h"
#include "shell/scaling_object_controller.h"

namespace vantrel {
namespace {

// Canvas units kept free between a grown panel and the canvas's edges.
constexpr float kMargin = 40.0f;

// How much a panel of `size` grows on a wide canvas of `canvasSize`: as much as leaves the
// margin on every side.
float Growth(Vector2 size, Vector2 canvasSize) {
  if (size.x <= 0.0f || size.y <= 0.0f) return 1.0f;
  return std::min((canvasSize.x - 2.0f * kMargin) / size.x,
                  (canvasSize.y - 2.0f * kMargin) / size.y);
}

}  // namespace

void WidePanel::RememberBuilt() {
  if (remembered_) return;
  remembered_ = true;
  const auto* rect = sceneObject().GetComponent<UiRect>();
  builtSize_ = rect->size;
  builtOffset_ = rect->offset;
  for (const auto& child : sceneObject().children()) {
    if (auto* part = child->GetComponent<UiRect>()) {
      builtParts_.push_back({child->name(), part, part->offset});
    }
  }
}

void WidePanel::Arrange(LayoutShape shape, Vector2 canvasSize) {
  RememberBuilt();
  const bool wide = shape == LayoutShape::Landscape;
  auto* rect = sceneObject().GetComponent<UiRect>();
  rect->size = wide ? landscapeSize : builtSize_;
  // Centred in the canvas's height: the portrait column's lift is for its own proportions.
  rect->offset = wide ? Vector2{} : builtOffset_;
  for (const Built& part : builtParts_) {
    part.rect->offset = part.offset;
    if (!wide) continue;
    for (const Place& place : landscapePlaces) {
      if (place.part == part.name) part.rect->offset = place.offset;
    }
  }
  const Vector2 fitted = grownFrom.x > 0.0f ? grownFrom : landscapeSize;
  if (auto* scaling = sceneObject().GetComponent<ScalingObjectController>()) {
    scaling->SetFullSize(wide ? Growth(fitted, canvasSize) : 1.0f);
  }
}

}  // namespace vantrel
