#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/required_reference.h"
#include "platform/routines/repeating_timers.h"
#include "platform/routines/routine.h"

namespace vantrel {

// A behaviour with the hooks the frame loop calls. Creation runs when the script's scene
// is created (after the whole scene is built, so references set by the scene data are in
// place) or, for objects made later, when the object is made; an object that is inactive
// then is created when it is first activated. The first frame runs once, before the first
// per-frame call; both skip disabled scripts and inactive objects until they are enabled
// and active. Input hooks come from the interfaces of pointer_events.h.
//
// Routines and timers a script starts belong to it: deactivating its object stops the
// routines, destroying it stops both. Disabling the script alone stops neither.
class Script : public Behaviour {
 public:
  virtual void OnCreate() {}
  virtual void OnFirstFrame() {}
  // A script without a per-frame hook of its own is called once and then no more.
  virtual void OnFrame() { frameHookEmpty_ = true; }
  // Whether the per-frame hook has work in coming frames when nothing else moves: a hook
  // that only follows input, animations or other scripts (which keep the frames coming
  // themselves) answers false, so that a game at rest can let the loop rest.
  virtual bool WantsFrames() const { return true; }

  // The references without which the script cannot do its work: those the scene data sets,
  // and those it finds for itself on creation or on its first frame. The script still checks
  // them before use (a partial scene leaves some unset); a check of the built scenes asks
  // every script for this list, so that a missing reference is named instead of doing
  // nothing.
  virtual std::vector<RequiredReference> RequiredReferences() const { return {}; }

  bool isCreated() const { return created_; }
  bool hasStarted() const { return started_; }

 protected:
  // Runs the routine at once up to its first wait. On an inactive object nothing runs (an
  // inactive object gets no calls) and the handle is empty, with a warning in the log.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();
  // Calls repeatedly: first after firstDelay seconds, then every period seconds.
  TimerHandle InvokeRepeating(std::function<void()> callback, double firstDelay, double period);
  // The first active object with the tag in any loaded scene, or nullptr.
  SceneObject* FindWithTag(std::string_view tag) const;

 private:
  friend class ScriptRunner;
  bool created_ = false;
  bool started_ = false;
  bool queuedForStart_ = false;
  bool frameHookEmpty_ = false;
};

}  // namespace vantrel
