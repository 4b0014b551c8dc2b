/*
 * Keeps the turns in the value store and redraws the label from there after each change, so the
 * stored number is the one that counts and the label only follows it.
 */
#include "modes/turn_counter.h"

#include <string>

#include "platform/engine/renderers.h"
#include "platform/engine/scene_object.h"
#include "rules/safe_memory.h"
#include "rules/value_keys.h"

namespace vantrel {

void TurnCounter::OnFirstFrame() {
  SafeMemory::SetInt(value_keys::kTurns, INITIAL_TURNS);
  ShowTurns();
}

std::string TurnCounter::TurnsText(std::int32_t turns) {
  return "Turns left:\n" + std::to_string(turns);
}

void TurnCounter::ShowTurns() {
  if (auto* label = sceneObject().GetComponent<TextLabel>()) {
    // With 5 turns raised by 2 the store holds 7; while 2 are held back the label still reads 5.
    label->text = TurnsText(SafeMemory::GetInt(value_keys::kTurns) - HeldBack());
  }
}

void TurnCounter::OnObjectiveRaised(std::int32_t gain) {
  CountGainUp(value_keys::kTurns, gain, TurnsText);
}

void TurnCounter::UpdateTurns() {
  const std::int32_t turns = SafeMemory::GetInt(value_keys::kTurns) - 1;
  SafeMemory::SetInt(value_keys::kTurns, turns);
  ShowTurns();
  if (turns <= 0) StartEndGame();
  // Equality makes the label turn red on the step from 4 to 3, not again at 2 or 1.
  if (turns == kRedTurns) {
    if (auto* label = sceneObject().GetComponent<TextLabel>()) label->SetMaterial(red);
  }
}

}  // namespace vantrel
