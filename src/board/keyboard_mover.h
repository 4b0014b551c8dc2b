#pragma once

#include <optional>

#include "platform/engine/script.h"
#include "platform/engine/vector.h"
#include "rules/board_types.h"

namespace vantrel {

class BoardController;
class BombAim;
class ColRowMover;
class SceneObject;
class GamePhase;
class KeyFocus;

// Play with the keyboard. A cursor walks the board with the arrows or WASD (shown from the
// first key press); Space picks the cursor's row, then its column, then lets go. The arrows
// along a picked line shift it one cell at a time, as a drag would, and Return drops it
// through the drag's own end, so a refused move slides back as it does under the pointer;
// Escape lets go and the line returns. P, or Escape with nothing picked, opens or closes
// the in-game menu. While the Bomb is aimed, the arrows move the aim and Return explodes.
//
// A pick needs what a drag needs: the tile takes the pointer where it stands (its collider
// and mover on, nothing of the interface over it) and the pointer is not held.
class KeyboardMover : public Script {
 public:
  static constexpr const char* kTag = "KeyboardMover";

  BoardController* bc = nullptr;  // scene
  BombAim* bomb = nullptr;        // scene
  GamePhase* phase = nullptr;     // scene
  // The frame around the cursor's cell and the band behind a picked line (scene).
  SceneObject* cursorMark = nullptr;
  SceneObject* lineMark = nullptr;

  // The cursor's cell once a key has shown it.
  std::optional<BoardCoord> cursor;
  // The picked line, while one is picked.
  struct Pick {
    bool isColumn = false;
    int number = 0;
  };
  std::optional<Pick> picked;

  void OnFirstFrame() override;
  void OnFrame() override;
  // It follows keys and the game's state, which bring their own frames.
  bool WantsFrames() const override { return false; }
  std::vector<RequiredReference> RequiredReferences() const override;

  // The game is in play and the board takes moves: the keys are the board's, not the
  // buttons'. Also while a line is picked or the Bomb is aimed.
  bool TakesKeys() const;
  // Return drops a picked line or explodes the aimed Bomb.
  bool HoldsReturn() const { return picked.has_value() || Aiming(); }
  // Return would change the board: a picked line stands shifted off its cells, or the Bomb
  // is aimed. (A line picked and not shifted would only be let go.)
  bool ReturnActs() const { return (picked.has_value() && offset_ != 0) || Aiming(); }

 private:
  // The phase takes a move (GamePhase::AcceptsMove).
  bool BoardInPlay() const;
  bool Aiming() const;
  void MoveCursor(int dx, int dy);
  void CyclePick();
  // Begins a drag of the cursor's row or column; false when the pointer path would refuse.
  bool PickLine(bool isColumn);
  // The picked line one cell further (+1 right or up), as a preview.
  void Shift(int cells);
  void Drop();
  void LetGo();
  void AimBy(int dx, int dy);
  // The screen point of a cell of the board's space.
  std::optional<Vector2> ScreenOf(Vector2 local) const;
  void ShowMarks();

  ColRowMover* mover_ = nullptr;
  // Cells the picked line has been shifted by.
  int offset_ = 0;
  KeyFocus* focus_ = nullptr;
};

}  // namespace vantrel
