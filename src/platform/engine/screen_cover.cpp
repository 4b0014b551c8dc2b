#include "platform/engine/screen_cover.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/screen.h"

namespace vantrel {

Vector2 CoveringSize(float aspect, Vector2 least) {
  if (aspect * least.y >= least.x) return {aspect * least.y, least.y};
  return {least.x, least.x / aspect};
}

void ScreenCover::Fit() {
  const Screen& screen = engine().screen();
  auto* canvas = gameObject().GetComponent<Canvas>();
  if (canvas == nullptr || screen.width() <= 0.0f || screen.height() <= 0.0f) return;
  const Vector2 size = CoveringSize(screen.width() / screen.height(), least);
  if (canvas->referenceSize == size) return;
  canvas->referenceSize = size;
  if (auto* rect = gameObject().GetComponent<RectTransform>()) rect->sizeDelta = size;
  if (onFit) onFit(size);
}

}  // namespace vantrel
