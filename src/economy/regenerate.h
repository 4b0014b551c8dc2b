#pragma once

#include "base/process_state.h"
#include "economy/power_up_script.h"

namespace vantrel {

// Regenerate: new random digits for the whole board, once a game, always leaving a move.
class Regenerate : public PowerUpScript {
 public:
  // True once used in the running game; reset when a game scene first runs the script.
  static inline bool used = false;
  // Not used, as at process start.
  static void Reset() { used = false; }
  static inline const ProcessStateReset kResetUsed{{"Regenerate::used"}, &Reset};

  TextLabel* RegenLeftTxt = nullptr;  // scene

  Regenerate() : PowerUpScript(value_keys::kRegenLeft, PowerUpKind::Regenerate) {}
  bool Used() const override { return used; }

  // The button's action.
  void RegenerateBoard();

 protected:
  void ResetFlags() override { Reset(); }
  TextLabel* CountLabel() const override { return RegenLeftTxt; }
  const char* CountLabelField() const override { return "RegenLeftTxt"; }
};

}  // namespace vantrel
