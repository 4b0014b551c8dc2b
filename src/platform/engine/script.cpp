#include "platform/engine/script.h"

#include "platform/engine/engine.h"

namespace vantrel {

RoutineHandle Script::StartRoutine(Routine routine) {
  return engine().routines().Start(std::move(routine), this);
}

void Script::StopRoutine(const RoutineHandle& handle) { engine().routines().Stop(handle); }

void Script::StopAllRoutines() { engine().routines().StopOwnedBy(this); }

TimerHandle Script::InvokeRepeating(std::function<void()> callback, double firstDelay,
                                    double period) {
  return engine().timers().Schedule(std::move(callback), firstDelay, period, this);
}

GameObject* Script::FindWithTag(std::string_view tag) const {
  return engine().scenes().FindWithTag(tag);
}

}  // namespace vantrel
