/*
 * Plays the Overtime power-up: it raises the running mode's objective value in SafeMemory, tells
 * the tracker the amount added and sends the gain text flying. In the tutorial it completes the
 * section instead. The stock is taken last, through the shared Spend.
 */
#include "economy/overtime.h"

#include <string>

#include "board/mode_link.h"
#include "board/tracker_events.h"
#include "economy/flying_text.h"
#include "platform/engine/scene_object.h"
#include "rules/game_mode.h"
#include "rules/safe_memory.h"
#include "rules/value_keys.h"

namespace vantrel {

void Overtime::AddAdditional() {
  if (used || Left() < 1 || PlayRefuses()) return;
  // Read before anything changes, so Spend reports the board as the player saw it.
  const bool noMove = BoardHasNoMove();
  TrackerEvents* tracker = gameModeManager != nullptr ? gameModeManager->Tracker() : nullptr;
  switch (GameModeManagerState::mode) {
    case GameMode::TimeAttack:
      SafeMemory::SetInt(value_keys::kTime,
                         SafeMemory::GetInt(value_keys::kTime) + ADDITIONAL_TIME);
      if (tracker != nullptr) tracker->OnObjectiveRaised(ADDITIONAL_TIME);
      // The value counts tenths of a second, so 300 / 10 gives "+30 s".
      ShowGain("+" + std::to_string(ADDITIONAL_TIME / 10) + " s");
      break;
    case GameMode::LimitedTurns:
      SafeMemory::SetInt(value_keys::kTurns,
                         SafeMemory::GetInt(value_keys::kTurns) + ADDITIONAL_TURNS);
      if (tracker != nullptr) tracker->OnObjectiveRaised(ADDITIONAL_TURNS);
      ShowGain("+" + std::to_string(ADDITIONAL_TURNS) + " turns");
      break;
    case GameMode::Tutorial:
      NextSection();
      break;
    case GameMode::None:
      break;
  }
  used = true;
  Spend(true, noMove);
}

void Overtime::ShowGain(const std::string& text) {
  if (gainText != nullptr && objectiveLabel != nullptr) {
    gainText->Fly(text, sceneObject(), *objectiveLabel);
  }
}

}  // namespace vantrel
