#pragma once

#include "base/process_state.h"

namespace vantrel {

// True while the player has armed a Wrong Move: the next shift stands even if it completes
// nothing. The Wrong Move power-up derives from this holder (WrongMove::active in scene
// code); the board rules read it here.
struct WrongMoveState {
  static inline bool active = false;

  static void Reset() { active = false; }
  static inline const ProcessStateReset kResetActive{{"WrongMoveState::active"}, &Reset};
};

}  // namespace vantrel
