/*
 * Plays the board from the keyboard by handing the tile's own ColRowMover made-up pointer events,
 * so that a line moved by keys takes the same path as a dragged one. PickLine begins the drag,
 * Shift moves it and Drop ends it; picked and mover_ are set by the first and cleared by the last.
 * The cursor must stay put in between, because the events are worked out from it. Each frame
 * handles at most one key action, then returns a line the board no longer allows, then updates the
 * marks.
 */
#include "board/keyboard_mover.h"

#include <algorithm>

#include "board/board_controller.h"
#include "board/bomb_aim.h"
#include "board/col_row_mover.h"
#include "board/game_phase.h"
#include "board/key_focus.h"
#include "board/menu_hold.h"
#include "board/tile_view.h"
#include "platform/engine/camera.h"
#include "platform/engine/collider.h"
#include "platform/engine/engine.h"
#include "platform/engine/input.h"
#include "platform/engine/renderers.h"
#include "platform/engine/scene_object.h"

namespace vantrel {
namespace {

constexpr int kLast = BOARD_SIZE - 1;
// The cursor appears where a player's eye starts: the middle of the board.
constexpr BoardCoord kStart{3, 3};
// The band behind a picked line spans its seven cells.
constexpr float kLineLength = BOARD_SIZE;
constexpr float kLineWidth = 1.0f;

bool Pressed(const Input& input, Key key) { return input.GetKeyDown(key, {}); }

// The arrow or WASD key pressed this frame as a step (+1 right or up), or none.
bool Direction(const Input& input, int& dx, int& dy) {
  dx = 0;
  dy = 0;
  // Both axes can be set in one frame. If opposite keys go down together, the later test wins:
  // left over right, down over up.
  if (Pressed(input, Key::Right) || Pressed(input, Key::D)) dx = 1;
  if (Pressed(input, Key::Left) || Pressed(input, Key::A)) dx = -1;
  if (Pressed(input, Key::Up) || Pressed(input, Key::W)) dy = 1;
  if (Pressed(input, Key::Down) || Pressed(input, Key::S)) dy = -1;
  return dx != 0 || dy != 0;
}

}  // namespace

void KeyboardMover::OnFirstFrame() {
  SceneObject* holder = engine().scenes().FindWithTag(KeyFocus::kTag);
  focus_ = holder != nullptr ? holder->GetComponent<KeyFocus>() : nullptr;
  ShowMarks();
}

std::vector<RequiredReference> KeyboardMover::RequiredReferences() const {
  return {{"bc", bc}, {"phase", phase}, {"cursorMark", cursorMark}, {"lineMark", lineMark}};
}

bool KeyboardMover::BoardInPlay() const {
  return bc != nullptr && phase != nullptr && phase->AcceptsMove();
}

bool KeyboardMover::Aiming() const { return bomb != nullptr && bomb->Aiming(); }

// A picked line or an aim still answers the keys while the phase accepts no new move.
bool KeyboardMover::TakesKeys() const { return picked || Aiming() || BoardInPlay(); }

void KeyboardMover::OnFrame() {
  const Input& input = engine().input();
  const bool nothingPicked = !picked;
  // Escape first gives up a picked line and reaches the menu only when there is none; P goes to
  // the menu either way.
  if (Pressed(input, Key::P) || (Pressed(input, Key::Escape) && nothingPicked)) {
    if (bc->menuOpener != nullptr) bc->menuOpener->ToggleMenuWrapper();
  } else if (Pressed(input, Key::Escape)) {
    LetGo();
  } else if (TakesKeys()) {
    int dx = 0;
    int dy = 0;
    if (Direction(input, dx, dy)) {
      if (focus_ != nullptr) focus_->Clear();
      if (picked) {
        // Only the arrows along the line shift it.
        const int along = picked->isColumn ? dy : dx;
        // A column follows dy and a row dx; a press across the line does nothing.
        if (along != 0) Shift(along);
      } else if (Aiming()) {
        AimBy(dx, dy);
      } else {
        MoveCursor(dx, dy);
      }
    } else if (Pressed(input, Key::Space) && !Aiming()) {
      if (focus_ != nullptr) focus_->Clear();
      CyclePick();
    } else if (Pressed(input, Key::Return)) {
      if (picked) {
        Drop();
      } else if (Aiming()) {
        bomb->ExplodeAim();
      }
    }
  }
  // The pointer, the menu or the end take the board from a picked line: it returns.
  if (picked && (input.isPressed() || !BoardInPlay())) LetGo();
  // Comes last, so that the marks show the result of this frame's key and of a line let go above.
  ShowMarks();
}

void KeyboardMover::MoveCursor(int dx, int dy) {
  // The first press only brings the cursor up at the middle; the next one moves it.
  if (!cursor) {
    cursor = kStart;
    return;
  }
  // The cursor stops at the edges: from x = 6, right leaves it at 6.
  cursor->x = std::clamp(cursor->x + dx, 0, kLast);
  cursor->y = std::clamp(cursor->y + dy, 0, kLast);
}

// Successive presses go from row to column to nothing. When the row is refused, picked stays empty
// and the next press tries the row again.
void KeyboardMover::CyclePick() {
  if (!cursor) {
    cursor = kStart;
    return;
  }
  if (!picked) {
    PickLine(false);
  } else if (!picked->isColumn) {
    LetGo();
    PickLine(true);
  } else {
    LetGo();
  }
}

// Takes board coordinates, where cell (x, y) lies at x, y, and gives nothing when there is no main
// camera.
std::optional<Vector2> KeyboardMover::ScreenOf(Vector2 local) const {
  const Camera* camera = engine().mainCamera();
  if (camera == nullptr) return std::nullopt;
  const Vector3 world = bc->transform().TransformPoint({local.x, local.y, 0.0f});
  return camera->WorldToScreenPoint(world).xy();
}

// The cursor must be set, which CyclePick sees to. Nothing is changed until the checks have
// passed, so a refusal leaves no half-begun drag.
bool KeyboardMover::PickLine(bool isColumn) {
  const Input& input = engine().input();
  if (input.isPressed() || !BoardInPlay() || Aiming()) return false;
  SceneObject* tile = bc->tileView->activeTileObjects()[cursor->x][cursor->y];
  auto* mover = tile != nullptr ? tile->GetComponent<ColRowMover>() : nullptr;
  const auto* collider = tile != nullptr ? tile->GetComponent<BoxCollider>() : nullptr;
  if (mover == nullptr || !mover->enabled() || collider == nullptr || !collider->enabled()) {
    return false;
  }
  const std::optional<Vector2> at =
      ScreenOf({static_cast<float>(cursor->x), static_cast<float>(cursor->y)});
  // Where a press would land: on this tile, not on something of the interface over it.
  if (!at || input.Raycast(*at) != tile) return false;
  mover_ = mover;
  offset_ = 0;
  // With the cursor at (3, 5) this is column 3 or row 5.
  picked = Pick{isColumn, isColumn ? cursor->x : cursor->y};
  const Vector2 axis = isColumn ? Vector2{0.0f, 1.0f} : Vector2{1.0f, 0.0f};
  // The mover picks its axis from the movement in this event: (0, 1) makes it a column, (1, 0) a
  // row.
  mover_->OnDragBegin({*at, axis, *at});
  return true;
}

void KeyboardMover::Shift(int cells) {
  // The offset counts from the pick and is not limited to the board. In a column picked at (3, 3),
  // two steps up put the made-up pointer at (3, 5), and five at (3, 8), beyond the last cell.
  offset_ += cells;
  const Vector2 start{static_cast<float>(cursor->x), static_cast<float>(cursor->y)};
  const Vector2 step = picked->isColumn ? Vector2{0.0f, 1.0f} : Vector2{1.0f, 0.0f};
  const std::optional<Vector2> at = ScreenOf(start + step * static_cast<float>(offset_));
  const std::optional<Vector2> from = ScreenOf(start);
  if (!at || !from) return;
  mover_->OnDrag({*at, step * static_cast<float>(cells), *from});
}

void KeyboardMover::Drop() {
  const std::optional<Vector2> from =
      ScreenOf({static_cast<float>(cursor->x), static_cast<float>(cursor->y)});
  // Cleared before the release is played, so that whatever it sets off already finds no line
  // picked.
  picked.reset();
  mover_->OnDragEnd({from.value_or(Vector2{}), {}, from.value_or(Vector2{})});
  mover_ = nullptr;
  offset_ = 0;
}

void KeyboardMover::LetGo() {
  if (!picked) return;
  // Back to the starting cells, then a drop that moves nothing: the board is not asked.
  if (offset_ != 0) Shift(-offset_);
  Drop();
}

void KeyboardMover::AimBy(int dx, int dy) {
  const std::optional<BoardCoord> aimed = bomb->AimedCell();
  // The first press aims at the cursor's cell, or the middle without one, and takes no step. With
  // the cursor at (2, 4), right aims at (2, 4) and right again at (3, 4).
  const BoardCoord from = aimed.value_or(cursor.value_or(kStart));
  const bool first = !aimed.has_value();
  bomb->AimAt(std::clamp(from.x + (first ? 0 : dx), 0, kLast),
              std::clamp(from.y + (first ? 0 : dy), 0, kLast));
}

void KeyboardMover::ShowMarks() {
  const bool inPlay = BoardInPlay();
  // The cursor is only hidden here, not forgotten: it comes back on its cell when the menu closes
  // or the aim ends.
  const bool showCursor = cursor.has_value() && inPlay && !Aiming();
  if (cursorMark->activeSelf() != showCursor) cursorMark->SetActive(showCursor);
  if (showCursor) {
    // Read back for its depth alone, which moving the mark must not change.
    const Vector3 z = cursorMark->transform().localPosition();
    cursorMark->transform().SetLocalPosition(
        {static_cast<float>(cursor->x), static_cast<float>(cursor->y), z.z});
  }
  const bool showLine = picked.has_value() && inPlay;
  if (lineMark->activeSelf() != showLine) lineMark->SetActive(showLine);
  if (showLine) {
    // The middle of cells 0 to 6 is 3, so the band of column 2 is centred on (2, 3) and that of
    // row 2 on (3, 2).
    const float middle = static_cast<float>(kLast) / 2.0f;
    const Vector3 z = lineMark->transform().localPosition();
    const float n = static_cast<float>(picked->number);
    lineMark->transform().SetLocalPosition(picked->isColumn ? Vector3{n, middle, z.z}
                                                            : Vector3{middle, n, z.z});
    if (auto* band = lineMark->GetComponent<SpriteRenderer>()) {
      band->size =
          picked->isColumn ? Vector2{kLineWidth, kLineLength} : Vector2{kLineLength, kLineWidth};
    }
  }
}

}  // namespace vantrel
