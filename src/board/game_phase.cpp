/*
 * Answers what the player may do at this moment. GamePhase::Flags copies the state out of the
 * scripts that own it, Holds turns those flags into phases, and the other questions combine
 * phases. No answer is kept, so each question put to GamePhase reads the owners again. The menu
 * button's question first adds its two extra flags to the snapshot.
 */
#include "board/game_phase.h"

#include "board/board_controller.h"
#include "board/bomb_aim.h"
#include "board/countdown_state.h"
#include "board/game_over_panel_controller.h"
#include "board/menu_hold.h"
#include "board/mode_link.h"
#include "rules/game_mode.h"
#include "rules/safe_memory.h"
#include "rules/value_keys.h"

namespace vantrel {

bool PhaseFlags::Holds(Phase phase) const {
  switch (phase) {
    case Phase::Countdown:
      return !ready;
    case Phase::Cascade:
      return isDestroying;
    case Phase::Aiming:
      return picking;
    case Phase::MenuHeld:
      return menuHolds;
    case Phase::DeadBoardNotice:
      return noticeShowing;
    case Phase::TutorialMessage:
      return tutorialMessage;
    case Phase::Ending:
      // Ending gives way to Over once the finale has run, even while gameOver stays true, so
      // questions that refuse both must test both.
      return gameOver && !finaleDone;
    case Phase::Over:
      return finaleDone;
    case Phase::Play:
      break;
  }
  // Only Play gets this far. Play is not in the list, so the recursion goes one level deep; a
  // phase left out of the list could hold together with Play.
  for (const Phase other :
       {Phase::Countdown, Phase::Cascade, Phase::Aiming, Phase::MenuHeld, Phase::DeadBoardNotice,
        Phase::TutorialMessage, Phase::Ending, Phase::Over}) {
    if (Holds(other)) return false;
  }
  return true;
}

bool PhaseFlags::AcceptsMove() const {
  return boardMade && !Holds(Phase::Countdown) && !Holds(Phase::MenuHeld) &&
         !Holds(Phase::TutorialMessage) && !Holds(Phase::Ending) && !Holds(Phase::Over);
}

bool PhaseFlags::AcceptsPowerUp(PowerUpKind kind) const {
  if (Holds(Phase::Countdown) || Holds(Phase::MenuHeld) || Holds(Phase::Ending) ||
      Holds(Phase::Over)) {
    return false;
  }
  return !Holds(Phase::Cascade) || kind == PowerUpKind::Overtime || kind == PowerUpKind::WrongMove;
}

bool PhaseFlags::OffersPowerUp(PowerUpKind kind) const {
  return AcceptsPowerUp(kind) && !Holds(Phase::DeadBoardNotice);
}

bool PhaseFlags::KeepsAim() const {
  return !Holds(Phase::MenuHeld) && !Holds(Phase::Ending) && !Holds(Phase::Over);
}

// boardMade is asked as well because a board without its model would otherwise look idle.
bool PhaseFlags::Settled() const { return boardMade && Holds(Phase::Play); }

bool PhaseFlags::AcceptsGiveUp() const {
  return !Holds(Phase::Ending) && !Holds(Phase::Over) && !leaving;
}

bool PhaseFlags::AcceptsMenuToggle() const {
  // An open menu is no reason to refuse, since the same press has to close it. A clock at 0 counts
  // only once the countdown is over.
  return !menuToggles && !Holds(Phase::Over) && !leaving && !settingsMoving && !(ready && clockOut);
}

std::vector<RequiredReference> GamePhase::RequiredReferences() const {
  return {{"board", board}, {"menu", menu},     {"readyStart", readyStart},
          {"modes", modes}, {"notice", notice}, {"bomb", bomb}};
}

PhaseFlags GamePhase::Flags() const {
  PhaseFlags flags;
  if (board != nullptr) {
    flags.boardMade = board->boardLogic() != nullptr;
    flags.isDestroying = board->isDestroying();
  }
  if (menu != nullptr) {
    flags.menuHolds = menu->HoldsBoard();
    flags.finaleDone = menu->FinaleDone();
    flags.menuToggles = menu->Toggling();
    flags.leaving = menu->IsLeaving();
  }
  flags.ready = readyStart != nullptr && readyStart->CountdownOver();
  if (modes != nullptr) flags.tutorialMessage = modes->TutorialMessageUp();
  flags.gameOver = TrackerGameOver(modes);
  flags.noticeShowing = notice != nullptr && notice->isShowing;
  flags.picking = bomb != nullptr && bomb->Aiming();
  return flags;
}

bool GamePhase::AcceptsMenuToggle() const {
  PhaseFlags flags = Flags();
  flags.settingsMoving = menu != nullptr && menu->SettingsMoving();
  // The clock is read only in a Time Attack game; in other modes the comparison stops at the mode.
  flags.clockOut = GameModeManagerState::mode == GameMode::TimeAttack &&
                   SafeMemory::GetInt(value_keys::kTime) <= 0;
  return flags.AcceptsMenuToggle();
}

}  // namespace vantrel
