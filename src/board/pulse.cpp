/*
 * Drives a value between 0 and 1 with an endless routine that starts one tween per leg and waits
 * for it. Routine and tween are separate, so switching off ends both before the value is set to 1.
 */
#include "board/pulse.h"

#include <utility>

#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/script.h"
#include "platform/routines/routine_scheduler.h"
#include "platform/routines/tween_manager.h"

namespace vantrel {

void Pulse::Run(Script& owner, bool on, const std::function<void()>& show) {
  Engine& engine = owner.engine();
  // Switching on again while it runs neither restarts the pulse nor replaces the callback it steps
  // with.
  if (on && !routine_.IsRunning() && owner.sceneObject().ActiveInTree()) {
    value_ = 0.0f;
    routine_ = engine.routines().Start(Pulsing(owner, show), &owner);
  } else if (!on) {
    if (routine_.IsRunning()) engine.routines().Stop(routine_);
    tween_.Kill();
    value_ = 1.0f;
  }
  if (show) show();
}

// Takes `show` by value: the routine outlives the call that passed it.
Routine Pulse::Pulsing(Script& owner, std::function<void()> show) {
  while (true) {
    for (const float target : {1.0f, 0.0f}) {
      tween_ = owner.engine().tweens().ToFloat([this] { return value_; },
                                               [this, show](float value) {
                                                 value_ = value;
                                                 if (show) show();
                                               },
                                               target, half_, Ease::InOutSine);
      tween_.SetLink(owner.sceneObject().lifetime()).SetStepRate(kGentlePulseStepRate);
      co_await Wait::For(tween_);
    }
  }
}

}  // namespace vantrel
