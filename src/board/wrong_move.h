#pragma once

#include "rules/wrong_move_state.h"

namespace vantrel {

// The process-wide flags of the Wrong Move power-up: `active` (armed, read by the board
// rules) and `used` (spent in this game). The drag end spends an armed Wrong Move; the
// button that arms it resets both when a game scene first runs it.
class WrongMove : public WrongMoveState {
 public:
  static inline bool used = false;

  // Neither armed nor spent, as at process start.
  static void Reset() {
    WrongMoveState::Reset();
    used = false;
  }
};

}  // namespace vantrel
