#include "economy/regenerate.h"

#include "board/board_controller.h"
#include "board/board_turn_over.h"
#include "platform/engine/game_object.h"
#include "rules/match_finder.h"

namespace vantrel {

void Regenerate::RegenerateBoard() {
  if (used || Left() < 1 || PlayRefuses()) return;
  BoardLogic& board = *boardController->boardLogic;
  const bool noMove = BoardHasNoMove();
  // Only the 7 x 7 digits change; the queue keeps what it was going to drop.
  do {
    board.GenerateActiveTiles();
  } while (MatchFinder::IsGameOver(board.activeTiles));
  boardController->UpdateDigitsBasic();
  if (auto* turnOver = boardController->gameObject().GetComponent<BoardTurnOver>())
    turnOver->Play();
  used = true;
  Spend(!InTutorial(), noMove);
  if (InTutorial()) NextSection();
}

}  // namespace vantrel
