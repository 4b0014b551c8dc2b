/*
 * Finds the object's rectangle at creation and later tweens the x of its offsetMax to target,
 * leaving y as it stands at each step.
 */
#include "shell/background_mover.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"

namespace vantrel {

void BackgroundMover::OnCreate() { rect = gameObject().GetComponent<RectTransform>(); }

std::vector<RequiredReference> BackgroundMover::RequiredReferences() const {
  return {{"rect", rect}};
}

Routine BackgroundMover::MoveBackground() {
  if (rect == nullptr) co_return;
  RectTransform* r = rect;
  // Kills an earlier slide first, so two never write the same offset.
  slide_.Kill();
  slide_ = engine().tweens().ToFloat([r] { return r->offsetMax().x; },
                                     [r](float x) {
                                       r->SetOffsetMax({x, r->offsetMax().y});
                                     },
                                     target, MOVE_DURATION, Ease::InOutCubic);
  // Ties the tween, whose callbacks hold a raw pointer, to the object's lifetime.
  slide_.SetLink(gameObject().lifetime());
  co_await Wait::For(slide_);
}

}  // namespace vantrel
