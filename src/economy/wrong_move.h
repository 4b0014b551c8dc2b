#pragma once

#include "base/process_state.h"
#include "economy/power_up_script.h"
#include "rules/wrong_move_state.h"

namespace vantrel {

class TrackerEvents;

// Wrong Move: armed, the next move that completes nothing stands instead of sliding back.
// `active` (armed, read by the board rules) and `used` (spent in this game) are process-wide;
// the drag end of a move spends an armed Wrong Move (ColRowMover) through Spend().
class WrongMove : public PowerUpScript, public WrongMoveState {
 public:
  static inline bool used = false;
  // Neither armed nor spent, as at process start.
  static void Reset() {
    WrongMoveState::Reset();
    used = false;
  }
  // The armed flag is the holder's, which resets it on its own.
  static inline const ProcessStateReset kResetUsed{{"WrongMove::used"}, [] { used = false; }};

  TextLabel* WMLeftTxt = nullptr;  // scene

  WrongMove() : PowerUpScript(value_keys::kWrongMoveLeft, PowerUpKind::WrongMove) {}
  bool Used() const override { return used; }
  bool Armed() const override { return active; }

  // The button's action: arms, or disarms without spending. The button wears its
  // highlighted colour while armed.
  void Activate();
  // A move that completed nothing stood on the armed Wrong Move: the button (when set) gets
  // its colours back, the power-up is used and disarmed, one is taken from the stock and
  // shown on `label`, and then the tutorial's section is done or the use event is sent.
  static void Spend(Button* button, TextLabel* label, AnalyticsClient* analytics,
                    TrackerEvents* tracker);

 protected:
  void ResetFlags() override { Reset(); }
  TextLabel* CountLabel() const override { return WMLeftTxt; }
  const char* CountLabelField() const override { return "WMLeftTxt"; }
};

}  // namespace vantrel
