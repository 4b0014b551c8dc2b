/*
 * Forwards a script's routine, timer and tag calls to the engine's services, naming the script as
 * owner of the routines and timers it starts.
 */
#include "platform/engine/script.h"

#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/log/log.h"

namespace vantrel {

RoutineHandle Script::StartRoutine(Routine routine) {
  if (!sceneObject().ActiveInTree()) {
    LogWarning("StartRoutine: \"" + sceneObject().name() + "\" is inactive; nothing started");
    return {};
  }
  // Passing this as the owner is what lets StopAllRoutines reach the routine without its handle.
  return engine().routines().Start(std::move(routine), this);
}

void Script::StopRoutine(const RoutineHandle& handle) { engine().routines().Stop(handle); }

void Script::StopAllRoutines() { engine().routines().StopOwnedBy(this); }

TimerHandle Script::InvokeRepeating(std::function<void()> callback, double firstDelay,
                                    double period) {
  return engine().timers().Schedule(std::move(callback), firstDelay, period, this);
}

SceneObject* Script::FindWithTag(std::string_view tag) const {
  return engine().scenes().FindWithTag(tag);
}

}  // namespace vantrel
