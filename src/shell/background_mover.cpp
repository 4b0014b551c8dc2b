/*
 * Tweens the right edge of a rectangle to a target x, and lets a routine wait until the slide
 * ends.
 */
#include "shell/background_mover.h"

#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/ui_rect.h"

namespace vantrel {

void BackgroundMover::OnCreate() { rect = sceneObject().GetComponent<UiRect>(); }

std::vector<RequiredReference> BackgroundMover::RequiredReferences() const {
  return {{"rect", rect}};
}

Routine BackgroundMover::MoveBackground() {
  if (rect == nullptr) co_return;
  UiRect* r = rect;
  // Stops a slide still running, so that two tweens do not write the same offset.
  slide_.Kill();
  slide_ = engine().tweens().ToFloat([r] { return r->offsetMax().x; },
                                     [r](float x) {
                                       // Only x is driven; y is read back at each step and kept.
                                       r->SetOffsetMax({x, r->offsetMax().y});
                                     },
                                     target, kMoveDuration, Ease::InOutCubic);
  slide_.SetLink(sceneObject().lifetime());
  co_await Wait::For(slide_);
}

}  // namespace vantrel
