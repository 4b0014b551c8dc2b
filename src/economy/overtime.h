#pragma once

#include <cstdint>
#include <string>

#include "base/process_state.h"
#include "economy/power_up_script.h"

namespace vantrel {

class FlyingText;
class SceneObject;

// Overtime: 30.0 more seconds in Time Attack, 2 more turns in Limited Turns, once a game.
class Overtime : public PowerUpScript {
 public:
  // Tenths of a second.
  static constexpr std::int32_t ADDITIONAL_TIME = 300;
  static constexpr std::int32_t ADDITIONAL_TURNS = 2;

  static inline bool used = false;
  // Not used, as at process start.
  static void Reset() { used = false; }
  static inline const ProcessStateReset kResetUsed{{"Overtime::used"}, &Reset};

  TextLabel* OTLeftTxt = nullptr;  // scene
  // "+30 s" or "+2 turns" flies from the button to the objective's label; nothing shows
  // while either is null.
  FlyingText* gainText = nullptr;               // scene
  const SceneObject* objectiveLabel = nullptr;  // scene

  Overtime() : PowerUpScript(value_keys::kOvertimeLeft, PowerUpKind::Overtime) {}
  bool Used() const override { return used; }

  // The button's action. The clock is neither paused nor restarted: it runs on from the
  // larger value.
  void AddAdditional();

 protected:
  void ResetFlags() override { Reset(); }
  void ShowGain(const std::string& text);
  TextLabel* CountLabel() const override { return OTLeftTxt; }
  const char* CountLabelField() const override { return "OTLeftTxt"; }
};

}  // namespace vantrel
