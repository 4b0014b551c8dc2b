#include "economy/overtime.h"

#include "modes/game_mode_manager.h"
#include "modes/objective_tracker.h"
#include "rules/safe_memory.h"

namespace vantrel {

void Overtime::AddAdditional() {
  if (used || Left() < 1 || PlayRefuses()) return;
  ObjectiveTracker* tracker = gameModeManager != nullptr ? gameModeManager->tracker : nullptr;
  switch (GameModeManager::mode) {
    case GameMode::TimeAttack:
      SafeMemory::SetInt("time", SafeMemory::GetInt("time") + ADDITIONAL_TIME);
      if (tracker != nullptr) tracker->OnObjectiveRaised();
      break;
    case GameMode::LimitedTurns:
      SafeMemory::SetInt("turns", SafeMemory::GetInt("turns") + ADDITIONAL_TURNS);
      if (tracker != nullptr) tracker->OnObjectiveRaised();
      break;
    case GameMode::Tutorial:
      NextSection();
      break;
    case GameMode::None:
      break;
  }
  used = true;
  TakeOne(true);
}

}  // namespace vantrel
