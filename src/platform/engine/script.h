#pragma once

#include "platform/engine/component.h"

namespace vantrel {

// A behaviour with the hooks the frame loop calls. Creation runs when the script's scene
// is created (after the whole scene is built, so references set by the scene data are in
// place) or, for objects made later, when the object is made; an object that is inactive
// then is created when it is first activated. The first frame runs once, before the first
// per-frame call; both skip disabled scripts and inactive objects until they are enabled
// and active. Input hooks come from the interfaces of pointer_events.h.
class Script : public Behaviour {
 public:
  virtual void OnCreate() {}
  virtual void OnFirstFrame() {}
  virtual void OnFrame() {}

  bool isCreated() const { return created_; }
  bool hasStarted() const { return started_; }

 private:
  friend class ScriptRunner;
  bool created_ = false;
  bool started_ = false;
  bool queuedForStart_ = false;
};

}  // namespace vantrel
