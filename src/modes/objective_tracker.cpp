#include "modes/objective_tracker.h"

#include "board/board_controller.h"
#include "modes/game_mode_manager.h"
#include "persistence/leaderboards.h"
#include "platform/engine/game_object.h"
#include "platform/log/log.h"
#include "platform/services/game_services_client.h"
#include "rules/safe_memory.h"
#include "rules/value_keys.h"
#include "shell/end_card.h"
#include "shell/menu_opener.h"

namespace vantrel {

std::vector<RequiredReference> ObjectiveTracker::RequiredReferences() const {
  return {{"bc", bc}, {"red", red}};
}

void ObjectiveTracker::StartEndGame() { StartRoutine(EndGame()); }

Routine ObjectiveTracker::EndGame() {
  gameOver = true;
  // The cascade in progress finishes and scores first.
  while (bc != nullptr && bc->isDestroying) co_await Wait::NextFrame();

  MenuOpener* menu = gameObject().GetComponentInParent<MenuOpener>();
  if (menu == nullptr) {
    LogError("The objective label has no in-game menu above it; the game cannot end");
    co_return;
  }
  if (menu->finaleDone) co_return;

  // A give-up that met this ending decides it: no report for a game given up.
  const bool gaveUp = menu->gameModeManager != nullptr && menu->gameModeManager->playerGaveUp;
  const std::string* leaderboard = Leaderboards::OfMode(GameModeManager::mode);
  // The card tells a new best by the best before this game's report.
  if (menu->endCard != nullptr) menu->endCard->LoadBestBefore();
  if (!gaveUp && leaderboard != nullptr && gameServices != nullptr) {
    gameServices->ReportScore(static_cast<std::int64_t>(SafeMemory::GetInt(value_keys::kScore)),
                              *leaderboard, [](bool) {});
  }
  menu->EndGame();
  co_await menu->ShowFinalScore();
}

}  // namespace vantrel
