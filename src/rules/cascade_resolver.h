#pragma once

#include <cstdint>
#include <functional>

#include "rules/board_types.h"

namespace vantrel {

class BoardLogic;

// What one cascade step removed and scored.
struct CascadeStep {
  TileList tiles;
  std::int32_t combo = 0;
  std::int32_t gain = 0;
};

// The rules of a cascade, in their order: the opening (combo reset, the turn of a player's
// move counted in Limited Turns), then steps of score and removal until a removal completes
// nothing. The animated cascade calls Score() and Remove() with its animations between them;
// Resolve() runs a whole cascade at once. Both go through these same functions.
class CascadeResolver {
 public:
  // countTurn is called once when a player's move starts a cascade in Limited Turns.
  explicit CascadeResolver(BoardLogic& board, std::function<void()> countTurn = {});

  // Opening: "combo" = 0; counts the turn unless the tiles come from a power-up.
  void Begin(TileList tilesToRemove, bool powerup);
  // True while the tiles to remove are not empty.
  bool HasStep() const { return !tilesToRemove_.empty(); }
  // Step start: "combo" + 1 and the step's score. Returns the tiles to remove, still on
  // the board. Without a pending step nothing changes and an empty step is returned.
  CascadeStep Score();
  // Step end: the board removes the tiles, falls, refills; returns the next tiles.
  const TileList& Remove();
  // Score() then Remove().
  CascadeStep NextStep();

  // The end's dead-board test: the notice is shown when the game is not over yet and no
  // possible move is left.
  bool ShowsDeadBoardNotice(bool gameOver) const;

  struct Summary {
    std::int32_t steps = 0;
    std::int32_t points = 0;
  };
  // A whole cascade without presentation: Begin, then every step.
  Summary Resolve(TileList tilesToRemove, bool powerup);

 private:
  BoardLogic& board_;
  std::function<void()> countTurn_;
  TileList tilesToRemove_;
};

}  // namespace vantrel
