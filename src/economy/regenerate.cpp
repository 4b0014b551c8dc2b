#include "economy/regenerate.h"

#include "board/board_controller.h"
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
  used = true;
  Spend(!InTutorial(), noMove);
  if (InTutorial()) NextSection();
}

}  // namespace vantrel
