/*
 * Resizes a root canvas's layout to the screen's shape and passes each new size to its rect and to
 * onFit.
 */
#include "platform/engine/screen_cover.h"

#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/screen.h"
#include "platform/engine/ui_rect.h"

namespace vantrel {

Vector2 CoveringSize(float aspect, Vector2 least) {
  // For a least size of 1080 x 1920, aspect 1 gives 1920 x 1920, while aspect 0.5 gives only 960
  // across, so the width stays 1080 and the height becomes 2160.
  if (aspect * least.y >= least.x) return {aspect * least.y, least.y};
  return {least.x, least.x / aspect};
}

void ScreenCover::Fit() {
  const Screen& screen = engine().screen();
  auto* canvas = sceneObject().GetComponent<Canvas>();
  if (canvas == nullptr || screen.width() <= 0.0f || screen.height() <= 0.0f) return;
  const Vector2 size = CoveringSize(screen.width() / screen.height(), least);
  if (canvas->referenceSize == size) return;
  canvas->referenceSize = size;
  if (auto* rect = sceneObject().GetComponent<UiRect>()) rect->size = size;
  if (onFit) onFit(size);
}

}  // namespace vantrel
