#pragma once

#include <optional>

#include "rules/board_types.h"

namespace vantrel {

// The Bomb's aim as the board and its phase see it: whether the player aims, where, and the
// keyboard's way to move and explode it. The Bomb lives above the board; the board knows it
// only through this.
class BombAim {
 public:
  virtual ~BombAim() = default;

  // The player aims.
  virtual bool Aiming() const = 0;
  // The cell at the centre of the aimed square; none before the first aim of this use.
  virtual std::optional<BoardCoord> AimedCell() const = 0;
  // The square around the cell becomes the target and explodes on the next frame.
  virtual void AimAt(int coreX, int coreY) = 0;
  // The aim explodes on the next frame, as a release over a tile would.
  virtual void ExplodeAim() = 0;
};

}  // namespace vantrel
