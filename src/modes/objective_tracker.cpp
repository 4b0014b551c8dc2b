/*
 * Ends a game that has run out and counts gains up on the objective label. EndGame() raises
 * gameOver, lets the board settle and then takes the menu through a fixed order: best score,
 * report, finale, final score. CountGainUp() shows the stored value less the part of the gain not
 * yet counted, which heldBack_ also records.
 */
#include "modes/objective_tracker.h"

#include "board/board_controller.h"
#include "board/count_up.h"
#include "modes/game_mode_manager.h"
#include "modes/menu_finale.h"
#include "persistence/leaderboards.h"
#include "persistence/player_preferences.h"
#include "platform/engine/renderers.h"
#include "platform/engine/scene_object.h"
#include "platform/log/log.h"
#include "platform/services/game_services_client.h"
#include "rules/safe_memory.h"
#include "rules/value_keys.h"

namespace vantrel {

std::vector<RequiredReference> ObjectiveTracker::RequiredReferences() const {
  return {{"bc", bc}, {"red", red}};
}

void ObjectiveTracker::StartEndGame() { StartRoutine(EndGame()); }

Routine ObjectiveTracker::EndGame() {
  // Raised before the wait, so the game already counts as over while the last cascade scores.
  gameOver = true;
  // The cascade in progress finishes and scores first.
  while (bc != nullptr && bc->isDestroying()) co_await Wait::NextFrame();

  MenuFinale* menu = sceneObject().GetComponentInParent<MenuFinale>();
  if (menu == nullptr) {
    LogError("The objective label has no in-game menu above it; the game cannot end");
    co_return;
  }
  // Checked after the wait, since another ending may have run the finale meanwhile; going on would
  // report the score again.
  if (menu->FinaleDone()) co_return;

  // A give-up that met this ending decides it: no report for a game given up.
  const bool gaveUp = menu->Modes() != nullptr && menu->Modes()->playerGaveUp;
  const std::string* leaderboard = Leaderboards::OfMode(GameModeManager::mode);
  // The card tells a new best by the best before this game's report.
  menu->LoadBestBefore();
  // A mode without a leaderboard, or a game without the service, skips the report and still ends
  // normally.
  if (!gaveUp && leaderboard != nullptr && gameServices != nullptr) {
    gameServices->ReportScore(static_cast<std::int64_t>(SafeMemory::GetInt(value_keys::kScore)),
                              *leaderboard, [](bool) {});
  }
  menu->EndGame();
  co_await menu->ShowFinalScore();
}

void ObjectiveTracker::CountGainUp(const char* key, std::int32_t gain,
                                   const std::function<std::string(std::int32_t)>& text) {
  auto* label = sceneObject().GetComponent<TextLabel>();
  if (label == nullptr) return;
  // A count still running is dropped along with what it held back. If it had reached 85 of a
  // stored 100 and 20 more come in, the new count starts at 100.
  gainCount_.Kill();
  heldBack_ = 0;
  // With nothing to count, or with reduced motion, the stored value appears at once.
  if (gain <= 0 || PlayerPreferences::reducedMotion) {
    label->text = text(SafeMemory::GetInt(key));
    return;
  }
  heldBack_ = gain;
  // The gain must already be in the stored value: with 120 stored and a gain of 20, a count of 5
  // shows 105. The value is read again at each step, and the key is held as a pointer that must
  // stay valid throughout.
  gainCount_ = CountUp(
      *label,
      [key, gain, text](std::int32_t counted) {
        return text(SafeMemory::GetInt(key) - (gain - counted));
      },
      0, gain, kGainCountDuration,
      [this, gain](std::int32_t counted) { heldBack_ = gain - counted; });
}

}  // namespace vantrel
