#include "process_state.h"

#include "board/wrong_move.h"
#include "economy/economy.h"
#include "persistence/play_services_manager.h"
#include "rules/game_mode.h"
#include "rules/match_finder.h"
#include "rules/safe_memory.h"

namespace vantrel::testing {

void ResetProcessState() {
  SafeMemory::Clear();
  GameModeManagerState::ResetMode();
  WrongMove::Reset();
  InitEconomy(nullptr);
  PlayServicesManager::Reset();
  MatchFinder::ResetWorkingState();
}

}  // namespace vantrel::testing
