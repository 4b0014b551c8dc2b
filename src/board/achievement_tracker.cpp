/*
 * Turns moments of the game into unlocked achievements. Each handler gathers the facts from shared
 * state (the current mode, the score in SafeMemory, the board's tally), lets achievement_rules
 * decide which ids they earn and hands those to UnlockAll. Callers must therefore update that
 * state before they report the moment.
 */
#include "board/achievement_tracker.h"

#include "board/board_controller.h"
#include "board/mode_link.h"
#include "board/tracker_events.h"
#include "board/unlock_notice.h"
#include "persistence/achievements.h"
#include "rules/achievement_rules.h"
#include "rules/game_mode.h"
#include "rules/move_search.h"
#include "rules/safe_memory.h"
#include "rules/value_keys.h"

namespace vantrel {

std::vector<RequiredReference> AchievementTracker::RequiredReferences() const {
  return {{"bc", bc}};
}

bool AchievementTracker::HasNoMove(const BoardLogic& board) {
  return FindCompletingMoves(board).empty();
}

std::int32_t AchievementTracker::PowerUpBit(PowerUpKind kind) {
  switch (kind) {
    case PowerUpKind::Regenerate:
      // The values are separate powers of two, so one integer can hold several kinds: Regenerate
      // and Bomb together are 1 + 8 = 9.
      return 1;
    case PowerUpKind::Overtime:
      return 2;
    case PowerUpKind::WrongMove:
      return 4;
    case PowerUpKind::Bomb:
      return 8;
  }
  return 0;
}

void AchievementTracker::OnStepScored(std::int32_t combo) {
  UnlockAll(achievement_rules::EarnedByStep(GameModeManagerState::mode, combo,
                                            SafeMemory::GetInt(value_keys::kScore)));
}

void AchievementTracker::OnPowerUpUsed(PowerUpKind kind, bool boardHadNoMove) {
  // The tutorial's power-ups are lent for the lesson: they count for nothing.
  if (GameModeManagerState::mode == GameMode::Tutorial) return;
  // The rule is given the value NotePowerUpTried returns, not just the bit of this kind.
  const std::int32_t tried = Achievements::NotePowerUpTried(PowerUpBit(kind));
  UnlockAll(achievement_rules::EarnedByPowerUp(GameModeManagerState::mode, tried, boardHadNoMove));
}

void AchievementTracker::OnGameEnded(bool gaveUp) {
  achievement_rules::GameEnd end;
  end.mode = GameModeManagerState::mode;
  end.gaveUp = gaveUp;
  end.score = SafeMemory::GetInt(value_keys::kScore);
  // Without a board controller the move counts keep the defaults of GameEnd, and the rules still
  // run on mode, score and giving up.
  if (bc != nullptr) {
    end.moves = bc->tally.moves;
    end.refusedMoves = bc->tally.refusedMoves;
    const ModeLink* modes = bc->gameModeManager;
    if (const TrackerEvents* tracker = modes != nullptr ? modes->Tracker() : nullptr) {
      end.tutorialCompleted = tracker->SectionsDone() == kTutorialSectionCount;
    }
  }
  UnlockAll(achievement_rules::EarnedAtEnd(end));
}

void AchievementTracker::UnlockAll(const std::vector<std::string_view>& earned) {
  for (const std::string_view id : earned) {
    // An id for which Unlock returns false is passed over, so no notice is shown for it.
    if (!Achievements::Unlock(id)) continue;
    const AchievementInfo* info = FindAchievement(id);
    // The unlock above stands even when there is no notice to show it or no entry for the id.
    if (notice != nullptr && info != nullptr) notice->Show(info->title);
  }
}

}  // namespace vantrel
