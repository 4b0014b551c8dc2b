#include "modes/turn_counter.h"

#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/renderers.h"
#include "rules/safe_memory.h"
#include "rules/value_keys.h"

namespace vantrel {

void TurnCounter::OnFirstFrame() {
  SafeMemory::SetInt(value_keys::kTurns, INITIAL_TURNS);
  ShowTurns();
}

void TurnCounter::ShowTurns() {
  if (auto* label = gameObject().GetComponent<TextLabel>()) {
    label->text = "Turns left:\n" + std::to_string(SafeMemory::GetInt(value_keys::kTurns));
  }
}

void TurnCounter::UpdateTurns() {
  const std::int32_t turns = SafeMemory::GetInt(value_keys::kTurns) - 1;
  SafeMemory::SetInt(value_keys::kTurns, turns);
  ShowTurns();
  if (turns <= 0) StartEndGame();
  if (turns == RED_TURNS) {
    if (auto* label = gameObject().GetComponent<TextLabel>()) label->SetFontSharedMaterial(red);
  }
}

}  // namespace vantrel
