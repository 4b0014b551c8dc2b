/*
 * Handles the continue button with one routine at a time. Before the last section it closes the
 * message and brings the board back; at the last one it hands over to the give-up button and waits
 * for the ending.
 */
#include "modes/tutorial_next_btn.h"

#include "board/board_controller.h"
#include "modes/end_game_btn.h"
#include "modes/game_mode_manager.h"
#include "modes/tutorial_sections.h"
#include "platform/engine/scene_object.h"

namespace vantrel {

std::vector<RequiredReference> TutorialNextBtn::RequiredReferences() const {
  return {{"tutorialPanel", tutorialPanel},
          {"gameModeManager", gameModeManager},
          {"boardController", boardController},
          {"endGameBtn", endGameBtn}};
}

void TutorialNextBtn::WrapContinueTutorial() {
  // The handle of the last press doubles as the guard against a second one.
  if (continueTutorial.IsRunning()) return;
  continueTutorial = StartRoutine(ContinueTutorial());
}

Routine TutorialNextBtn::ContinueTutorial() {
  if (gameModeManager == nullptr) co_return;
  if (gameModeManager->TutorialSection() == kTutorialSectionCount) {
    // The ending runs on the give-up button: the menu it opens hides this panel, which
    // would stop a routine of this button half-way.
    if (endGameBtn != nullptr) co_await Wait::For(endGameBtn->StartGivingUp());
    gameModeManager->tutorialShown = false;
    co_return;
  }
  co_await gameModeManager->ShowTutorialMessage(false);
  gameModeManager->tutorialShown = false;
  // If the menu holds the board by now, both the board and the panel are left as they are.
  if (boardController != nullptr && !boardController->MenuHoldsBoard()) {
    boardController->SetEnableBoard(true);
    boardController->ScaleTilesUp();
    // Must stay the last step: hiding the panel stops this button's routines, this one included.
    if (tutorialPanel != nullptr) tutorialPanel->SetActive(false);
  }
}

}  // namespace vantrel
