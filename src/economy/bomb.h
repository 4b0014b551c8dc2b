#pragma once

#include "base/process_state.h"
#include "board/tile_border.h"
#include "economy/power_up_script.h"
#include "platform/routines/routine.h"
#include "rules/board_types.h"

namespace vantrel {

// Bomb: the player aims a 3 x 3 square on the board and lets go to explode the tiles under
// it through the cascade, once a game. While aiming, rows and columns cannot be dragged.
class Bomb : public PowerUpScript {
 public:
  static inline bool used = false;
  // Not used, as at process start.
  static void Reset() { used = false; }
  static inline const ProcessStateReset kResetUsed{{"Bomb::used"}, &Reset};

  TextLabel* BombLeftTxt = nullptr;  // scene
  TileBorder selectBorder;           // scene
  TileBorder normalBorder;           // scene
  bool picking = false;
  RoutineHandle picker;
  TileList tilesToExplode;
  int x = -1;
  int y = -1;
  bool explodeRequested = false;

  Bomb() : PowerUpScript(value_keys::kBombLeft, PowerUpKind::Bomb) {}
  bool Used() const override { return used; }
  bool Armed() const override { return picking; }

  // The button's action: starts aiming, or cancels the aim (nothing spent).
  void PickAndExplode();
  // The square around (coreX, coreY), clipped to the board, becomes the target and shows
  // the select border; the old target shows the normal border again.
  void RecalculateTilesToExplode(int coreX, int coreY);
  // The keyboard's aim: the square around the cell becomes the target, and the aim
  // explodes on the next frame as a release over a tile would.
  void AimAt(int coreX, int coreY);
  void ExplodeAim() { explodeRequested = true; }

 protected:
  void ResetFlags() override { Reset(); }
  TextLabel* CountLabel() const override { return BombLeftTxt; }
  const char* CountLabelField() const override { return "BombLeftTxt"; }

 private:
  // The aiming routine: follows the pointer over the board and explodes when it is let go
  // over a tile, until the aim ends.
  Routine ProcessInputs();
  Routine Explode();
  // Ends an aim without spending: borders back, rows and columns free, colours back.
  void EndAim();
  // The aim cannot go on: the phase keeps it no more (GamePhase::KeepsAim), or a dead-board
  // notice that showed during the aim has ended.
  bool AimMustEnd(bool& noticeSeen) const;
};

}  // namespace vantrel
