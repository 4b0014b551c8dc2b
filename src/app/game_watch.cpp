/*
 * Turns what each frame leaves behind into a running record of one game. AfterFrame looks the game
 * scene up anew, takes fresh baselines when a different board appears, copies the board's tally
 * and settles once how the game ended. Summary joins that record with values it reads live, such
 * as the balance, the score and the power-up flags, so calling it later can give other numbers.
 * SummaryJson turns the result into text.
 */
#include "app/game_watch.h"

#include <algorithm>
#include <cmath>

#include "app/play_options.h"
#include "board/board_controller.h"
#include "economy/bomb.h"
#include "economy/currency.h"
#include "economy/overtime.h"
#include "economy/regenerate.h"
#include "economy/wrong_move.h"
#include "modes/game_mode_manager.h"
#include "modes/interface_position.h"
#include "modes/objective_tracker.h"
#include "modes/tutorial_sections.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "rules/safe_memory.h"
#include "rules/value_keys.h"
#include "shell/menu_opener.h"

namespace vantrel {

void GameWatch::AfterFrame() {
  const auto view = FindGameScene(engine_.scenes());
  // After a time without a game (the main menu) the next one is new even if its board took
  // the address of the last one.
  if (!view) {
    // Only the flag is dropped. board_ and the collected figures stay, so Summary can still report
    // the last game after its scene is gone; board_ itself is only compared, never followed.
    following_ = false;
    return;
  }
  if (!following_ || view->board != board_) {
    following_ = true;
    board_ = view->board;
    balanceAtStart_ = Currency::GetBalance();
    finalScoreShown_ = false;
    endedBy_.clear();
    sectionsDone_.reset();
    startFrame_ = engine_.frameCount();
  }
  tally_ = view->board->tally;

  sectionsDone_ =
      view->modes->tracker != nullptr ? view->modes->tracker->SectionsDone() : std::nullopt;

  const MenuOpener& menu = *view->menu;
  // Tested until it first holds, then latched, so later menu movement cannot rewrite the ending. A
  // panel still sliding in does not count: x = 0.4 passes, x = 1.0 does not.
  if (!finalScoreShown_ && menu.finaleDone && menu.open && !menu.menuToggles &&
      menu.scoreEnd != nullptr && menu.scoreEnd->ActiveInTree() &&
      std::abs(WorldX(*menu.scoreEnd)) < 1.0f) {
    finalScoreShown_ = true;
    // An empty sectionsDone_ never equals the count, so an unfinished tutorial goes on to the
    // tests below.
    if (GameModeManager::mode == GameMode::Tutorial && sectionsDone_ == kTutorialSectionCount) {
      endedBy_ = "tutorial";
    } else if (view->modes->playerGaveUp) {
      endedBy_ = "give-up";
    } else {
      endedBy_ = GameModeManager::mode == GameMode::TimeAttack ? "time" : "turns";
    }
  }
}

GameSummary GameWatch::Summary() const {
  GameSummary summary;
  summary.mode = GameModeManager::mode;
  summary.score = SafeMemory::GetInt(value_keys::kScore);
  summary.moves = tally_.moves;
  summary.maxCombo = tally_.maxCombo;
  summary.tilesCleared = tally_.tilesCleared;
  // The change since the game was first seen: 100 then, 130 now gives 30. Until the final score is
  // shown it is reported as 0.
  summary.creditsPaid = finalScoreShown_ ? Currency::GetBalance() - balanceAtStart_ : 0;
  // The frame in which the game was first seen is its first.
  summary.frames =
      board_ != nullptr ? engine_.frameCount() - startFrame_ + 1 : engine_.frameCount();
  summary.endedBy = endedBy_;
  summary.regenUsed = Regenerate::used ? 1 : 0;
  summary.overtimeUsed = Overtime::used ? 1 : 0;
  summary.wrongMoveUsed = WrongMove::used ? 1 : 0;
  summary.bombUsed = Bomb::used ? 1 : 0;
  summary.sectionsDone = sectionsDone_;
  return summary;
}

// Summary leaves `saved` at its default, so the caller must set it first. Without a value,
// sections_done is left out rather than written as null.
std::string SummaryJson(const GameSummary& s) {
  // Every text here is one of the program's own names: nothing needs escaping.
  return "{\"mode\":\"" + std::string(PlayModeName(s.mode)) +
         "\",\"score\":" + std::to_string(s.score) + ",\"moves\":" + std::to_string(s.moves) +
         ",\"max_combo\":" + std::to_string(s.maxCombo) +
         ",\"tiles_cleared\":" + std::to_string(s.tilesCleared) +
         ",\"credits_paid\":" + std::to_string(s.creditsPaid) +
         ",\"frames\":" + std::to_string(s.frames) + ",\"ended_by\":\"" + s.endedBy + "\"" +
         ",\"powerups_used\":{\"regenLeft\":" + std::to_string(s.regenUsed) +
         ",\"overtimeLeft\":" + std::to_string(s.overtimeUsed) +
         ",\"wrongMoveLeft\":" + std::to_string(s.wrongMoveUsed) +
         ",\"bombLeft\":" + std::to_string(s.bombUsed) + "}" +
         (s.sectionsDone ? ",\"sections_done\":" + std::to_string(*s.sectionsDone) : "") +
         ",\"saved\":" + (s.saved ? "true" : "false") + "}";
}

}  // namespace vantrel
