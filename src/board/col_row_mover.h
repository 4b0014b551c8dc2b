#pragma once

#include <string>

#include "platform/engine/pointer_events.h"
#include "platform/engine/script.h"
#include "platform/engine/vector.h"

namespace vantrel {

class BoardController;
class CascadePlayer;
class DragGlow;
class SceneObject;
class TileView;

// The drag handler of an active tile: drags the tile's row or column with the pointer,
// wraps tiles over the ends with the two ghost tiles, and on release snaps the line to whole
// cells and plays the move on the board.
//
// The axis comes from the first movement: a column when |dy| >= |dx|, else a row (a drag
// that starts exactly diagonally moves the tile's column).
class ColRowMover : public Script, public DragHandler {
 public:
  bool isColumnMoving = false;
  int number = 0;
  // At drag begin the begin event's movement (screen units), then the pointer's world point.
  Vector2 currentMovement{};
  // The pointer's world point at the previous drag event.
  Vector2 oldPosition{};
  // The local position of this mover's tile when the drag began.
  Vector3 initialPosition{};
  BoardController* bc = nullptr;
  // Set by the cascade while this tile is exploding; the mover never reads it.
  bool tileToRemove = false;

  void OnFirstFrame() override;
  std::vector<RequiredReference> RequiredReferences() const override;

  void OnDragBegin(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnDragEnd(const PointerEvent& event) override;

  SceneObject* GetTile(int x, int y) const;
  // Puts the ghost one offset away from the tile, named and labelled after it.
  void ChangeGhost(SceneObject& ghost, SceneObject& tile, Vector3 offset) const;
  void ChangeGhostTiles() const;
  // Undoes a rejected move at once: the line's objects and positions as before the drag.
  void MoveBack(int distance);
  // Debug log lines of the names of a column's or row's seven tiles.
  void LogColumn(int column) const;
  void LogRow(int row) const;

 private:
  // What turns a screen point into a world point: the window, the screen's shape and the
  // main camera's framing.
  struct View {
    int windowWidth = 0;
    int windowHeight = 0;
    bool wholeWindow = false;
    Rect pixelRect;
    float orthographicSize = 0.0f;
    Vector3 position;
    bool operator==(const View&) const = default;
  };
  View CurrentView() const;

  // The view of the previous drag event.
  View dragView_;
  // The objects of the board this tile belongs to.
  TileView* tiles_ = nullptr;
  CascadePlayer* cascade_ = nullptr;
  // The ghost beyond the line's high end (0) or low end (1).
  SceneObject& Ghost(int end) const;

  // The pointer's screen position in the world of the main camera.
  bool PointerWorld(Vector2 screen, Vector2& world) const;
  // Element i of the dragged line.
  SceneObject& Line(int index) const;
  // The ghost shows the tile's digit, in the material of that digit.
  void ShowDigitOf(SceneObject& ghost, SceneObject& tile) const;
  void WrapLowEnd();
  void WrapHighEnd();
  // The tile's or ghost's coordinate along the dragged axis.
  float Along(const SceneObject& object) const;
  void SetAlong(SceneObject& object, float value) const;
  // The board's glow of the tiles a release would explode, if the scene has one.
  DragGlow* Glow() const;
  // Cells the line would move if it were let go now.
  int HeldDistance() const;
  // Switches the colliders on unless the menu holds the board (it switches them on itself).
  void ReleaseBoardInput() const;
};

}  // namespace vantrel
