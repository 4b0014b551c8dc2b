/*
 * Plays the Regenerate power-up: new digits first, then the turn-over animation if the board has
 * one, then the spend.
 */
#include "economy/regenerate.h"

#include "board/board_controller.h"
#include "board/board_turn_over.h"
#include "platform/engine/scene_object.h"

namespace vantrel {

void Regenerate::RegenerateBoard() {
  if (used || Left() < 1 || PlayRefuses()) return;
  // Must precede the regeneration, which replaces the board being judged.
  const bool noMove = BoardHasNoMove();
  boardController->RegenerateActiveTiles();
  if (auto* turnOver = boardController->sceneObject().GetComponent<BoardTurnOver>())
    turnOver->Play();
  used = true;
  Spend(!InTutorial(), noMove);
  if (InTutorial()) NextSection();
}

}  // namespace vantrel
