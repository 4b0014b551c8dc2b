#include "process_state.h"

#include "economy/bomb.h"
#include "economy/economy.h"
#include "economy/overtime.h"
#include "economy/regenerate.h"
#include "economy/wrong_move.h"
#include "persistence/achievements.h"
#include "persistence/play_services_manager.h"
#include "rules/game_mode.h"
#include "rules/match_finder.h"
#include "rules/safe_memory.h"
#include "shell/player_preferences.h"

namespace vantrel::testing {

void ResetProcessState() {
  SafeMemory::Clear();
  GameModeManagerState::ResetMode();
  WrongMove::Reset();
  Regenerate::Reset();
  Overtime::Reset();
  Bomb::Reset();
  PlayerPreferences::Reset();
  InitEconomy(nullptr);
  PlayServicesManager::Reset();
  Achievements::Reset();
  MatchFinder::ResetWorkingState();
}

}  // namespace vantrel::testing
