#include "modes/game_mode_manager.h"

#include "economy/power_ups.h"
#include "modes/objective_tracker.h"
#include "modes/timer.h"
#include "modes/turn_counter.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/log/log.h"
#include "rules/safe_memory.h"
#include "shell/scene_load_manager.h"

namespace vantrel {

void GameModeManager::OnCreate() {
  const SceneLoadManager* loader = SceneLoadManager::Find(engine().scenes());
  if (loader != nullptr) {
    mode = loader->currentGameMode;
  } else {
    LogWarning("No scene loader found; the game runs without a mode");
    mode = GameMode::None;
  }
  UpdateSceneForMode();
}

std::vector<RequiredReference> GameModeManager::RequiredReferences() const {
  return {{"tracker", tracker},
          {"TutorialPanel", TutorialPanel},
          {"endGameBtn", endGameBtn},
          {"boardController", boardController}};
}

bool TrackerGameOver(const GameModeManager* modes) {
  return modes != nullptr && modes->tracker != nullptr && modes->tracker->gameOver;
}

void GameModeManager::UpdateSceneForMode() {
  GameObject* trackers = gameObject().GetChild(1);
  switch (mode) {
    case GameMode::TimeAttack:
      tracker = trackers != nullptr ? trackers->GetComponent<Timer>() : nullptr;
      break;
    case GameMode::LimitedTurns:
      tracker = trackers != nullptr ? trackers->GetComponent<TurnCounter>() : nullptr;
      break;
    case GameMode::Tutorial:
      // The tutorial plays on temporary counts: the real stock is read again afterwards.
      // Its section tracker arrives with the tutorial; until then the scene's tracker stays.
      PowerUps::ResetInitialized();
      break;
    case GameMode::None:
      break;
  }
  if (tracker != nullptr) {
    tracker->SetEnabled(true);
  } else {
    LogError("The mode controller found no objective tracker for its mode");
  }
}

void GameModeManager::TimerPauseSafe(bool enabled) {
  if (mode != GameMode::TimeAttack || SafeMemory::GetInt("time") < 1) return;
  if (auto* timer = dynamic_cast<Timer*>(tracker)) timer->SetEnableTimer(!enabled);
}

}  // namespace vantrel
