#pragma once

#include <initializer_list>

namespace vantrel {

// The process-wide state of the program: mutable statics that outlive a game (the value
// store, the mode of the running game, the loaded-once flags, the cipher settings, the log
// sink...). Each registers, beside its own definition, the reset that puts it back as a new
// process has it, so that ResetAll (which every test fixture calls first) cannot miss a new
// one.
//
// A registration is a constant with static storage, made once at start beside the statics it
// resets; one in a header (for statics defined there) reaches every program that includes it.
// It names those statics as the object files list them, with namespace vantrel and anonymous
// namespaces left out ("Bomb::used", "Current()::state"): tests/support/process_state_check.py
// reads the names from the source and fails on a static of the build that none names.
class ProcessStateReset {
 public:
  using Reset = void (*)();
  ProcessStateReset(std::initializer_list<const char*> statics, Reset reset);
  ProcessStateReset(const ProcessStateReset&) = delete;
  ProcessStateReset& operator=(const ProcessStateReset&) = delete;

  // Runs every registered reset, in the order they registered.
  static void ResetAll();
};

}  // namespace vantrel
