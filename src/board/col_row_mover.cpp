/*
 * Turns a drag on one tile into a shift of its whole column or row. The first movement picks the
 * line; each further one moves its seven tiles and the two ghosts, which show the digits coming in
 * at either end, and wraps tiles that pass an end. On release the line snaps to whole cells and
 * the shift goes to the board: a match starts the cascade, an armed Wrong Move lets the line
 * stand, and otherwise it moves back. OnDragBegin has to come first, since it sets the line and
 * the start position the other handlers read.
 */
#include "board/col_row_mover.h"

#include <cmath>
#include <string>
#include <utility>

#include "board/achievement_tracker.h"
#include "board/audio_manager.h"
#include "board/board_controller.h"
#include "board/cascade_player.h"
#include "board/drag_glow.h"
#include "board/effect_names.h"
#include "board/mode_link.h"
#include "board/tile_parts.h"
#include "board/tile_view.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/renderers.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/screen.h"
#include "platform/log/log.h"
#include "rules/wrong_move_state.h"

namespace vantrel {
namespace {

constexpr int kLast = BOARD_SIZE - 1;
// A cell reaches half a unit to each side of its centre, so the tiles of a line belong between
// -0.5 and 6.5.
constexpr float kLowEnd = -0.5f;
constexpr float kHighEnd = kLast + 0.5f;

std::string TileName(float x, float y) {
  return "Tile (" + std::to_string(std::lround(x)) + ", " + std::to_string(std::lround(y)) + ")";
}

}  // namespace

// The search starts at the parent. Without one all three references stay null, and the drag
// handlers return early.
void ColRowMover::OnFirstFrame() {
  SceneObject* parent = sceneObject().parent();
  bc = parent != nullptr ? parent->GetComponentInParent<BoardController>() : nullptr;
  tiles_ = parent != nullptr ? parent->GetComponentInParent<TileView>() : nullptr;
  cascade_ = parent != nullptr ? parent->GetComponentInParent<CascadePlayer>() : nullptr;
}

std::vector<RequiredReference> ColRowMover::RequiredReferences() const {
  return {{"bc", bc}, {"tiles", tiles_}, {"cascade", cascade_}};
}

SceneObject& ColRowMover::Ghost(int end) const { return *tiles_->ghostTiles()[end]; }

SceneObject* ColRowMover::GetTile(int x, int y) const { return tiles_->activeTileObjects()[x][y]; }

void ColRowMover::ChangeGhost(SceneObject& ghost, SceneObject& tile, Vector3 offset) const {
  if (ghost.parent() != &bc->sceneObject()) ghost.SetParent(&bc->sceneObject());
  ghost.transform().SetLocalPosition(tile.transform().localPosition() + offset);
  ghost.SetName(tile.name() + " Ghost");
  ShowDigitOf(ghost, tile);
}

// Ghost 0 waits past the high end with the digit of the first tile, ghost 1 past the low end with
// the digit of the last. For column 3 they stand at (3, 7) and (3, -1).
void ColRowMover::ChangeGhostTiles() const {
  if (isColumnMoving) {
    ChangeGhost(Ghost(0), *GetTile(number, 0), {0.0f, 7.0f, 0.0f});
    ChangeGhost(Ghost(1), *GetTile(number, kLast), {0.0f, -7.0f, 0.0f});
  } else {
    ChangeGhost(Ghost(0), *GetTile(0, number), {7.0f, 0.0f, 0.0f});
    ChangeGhost(Ghost(1), *GetTile(kLast, number), {-7.0f, 0.0f, 0.0f});
  }
}

// The index counts along the held line in its present order, so after ShiftInsert the same index
// gives another tile.
SceneObject& ColRowMover::Line(int index) const {
  return isColumnMoving ? *GetTile(number, index) : *GetTile(index, number);
}

float ColRowMover::Along(const SceneObject& object) const {
  const Vector3 p = object.transform().localPosition();
  return isColumnMoving ? p.y : p.x;
}

void ColRowMover::SetAlong(SceneObject& object, float value) const {
  Vector3 p = object.transform().localPosition();
  (isColumnMoving ? p.y : p.x) = value;
  object.transform().SetLocalPosition(p);
}

// Without a main camera this returns false and leaves world as it was.
bool ColRowMover::PointerWorld(Vector2 screen, Vector2& world) const {
  const Camera* camera = engine().mainCamera();
  if (camera == nullptr) return false;
  world = camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f}).xy();
  return true;
}

ColRowMover::View ColRowMover::CurrentView() const {
  View view;
  const Screen& screen = engine().screen();
  view.windowWidth = screen.output().width;
  view.windowHeight = screen.output().height;
  view.wholeWindow = screen.wholeWindow();
  if (const Camera* camera = engine().mainCamera()) {
    view.pixelRect = camera->pixelRect();
    view.orthographicSize = camera->orthographicSize;
    view.position = camera->transform().position();
  }
  return view;
}

void ColRowMover::OnDragBegin(const PointerEvent& event) {
  if (bc == nullptr || tiles_ == nullptr) return;
  dragView_ = CurrentView();
  initialPosition = transform().localPosition();
  // Here currentMovement holds the pointer's delta; from OnDrag on it holds the pointer's world
  // position.
  currentMovement = event.delta;
  // Ties go to the column.
  isColumnMoving = std::fabs(currentMovement.y) >= std::fabs(currentMovement.x);
  // The number is the coordinate the drag leaves alone: a tile at (2, 4) gives 2 when its column
  // moves and 4 when its row does.
  number = static_cast<int>(std::lround(isColumnMoving ? initialPosition.x : initialPosition.y));
  ChangeGhostTiles();
  PointerWorld(event.position, oldPosition);
}

void ColRowMover::OnDrag(const PointerEvent& event) {
  if (bc == nullptr || tiles_ == nullptr || !PointerWorld(event.position, currentMovement)) return;
  // The window was laid out anew under the held line: the previous pointer point belongs to
  // the old view, so the line stays where it is and follows the pointer from here.
  if (const View view = CurrentView(); !(view == dragView_)) {
    dragView_ = view;
    oldPosition = currentMovement;
    return;
  }
  // Whole turns of the line change nothing, so they are left out: the wraps below then
  // never need more than seven steps however far the pointer jumped.
  const float moved =
      isColumnMoving ? currentMovement.y - oldPosition.y : currentMovement.x - oldPosition.x;
  // A jump of 16 cells becomes a step of 2, and one of -9 a step of -2.
  const float step = std::fmod(moved, static_cast<float>(BOARD_SIZE));
  const Vector3 displacement =
      isColumnMoving ? Vector3{0.0f, step, 0.0f} : Vector3{step, 0.0f, 0.0f};
  for (SceneObject* ghost : tiles_->ghostTiles()) {
    ghost->transform().SetLocalPosition(ghost->transform().localPosition() + displacement);
  }
  for (int i = 0; i < BOARD_SIZE; ++i) {
    Transform& t = Line(i).transform();
    t.SetLocalPosition(t.localPosition() + displacement);
  }
  while (Along(Line(0)) < kLowEnd) WrapLowEnd();
  while (Along(Line(kLast)) > kHighEnd) WrapHighEnd();
  oldPosition = currentMovement;
  // This comes after the wraps, because HeldDistance reads the tile's index in the line.
  if (DragGlow* glow = Glow()) glow->Follow(number, HeldDistance(), isColumnMoving);
}

DragGlow* ColRowMover::Glow() const { return bc->sceneObject().GetComponent<DragGlow>(); }

// Subtracts the cell the tile started from from its present index: start 5 and index 1 give -4.
// The result tells where the tile stands, not how far the pointer travelled.
int ColRowMover::HeldDistance() const {
  // Let go now, the tile at index i lands on cell i (see OnDragEnd).
  const float start = isColumnMoving ? initialPosition.y : initialPosition.x;
  for (int i = 0; i < BOARD_SIZE; ++i) {
    if (&Line(i) == &sceneObject()) return i - static_cast<int>(std::lround(start));
  }
  return 0;
}

// Say the first tile is at -0.6 and ghost 0 at 6.4. They change places, and ShiftInsert makes the
// tile the last of the line. The other ghost goes to 7.4 with the digit of the new first tile.
// SwapGhosts then exchanges their indexes, so that ghost 0 is again past the high end and ghost 1
// past the low end.
void ColRowMover::WrapLowEnd() {
  SceneObject& tile = Line(0);
  SceneObject& ghost = Ghost(0);
  const Vector3 tilePosition = tile.transform().localPosition();
  tile.transform().SetLocalPosition(ghost.transform().localPosition());
  ghost.transform().SetLocalPosition(tilePosition);
  tiles_->ShiftInsert(number, true, isColumnMoving);
  SceneObject& other = Ghost(1);
  other.transform().SetLocalPosition(Line(kLast).transform().localPosition());
  SetAlong(other, Along(Line(kLast)) + 1.0f);
  ShowDigitOf(other, Line(0));
  tiles_->SwapGhosts();
}

// The mirror case: the last tile at 6.6 changes places with ghost 1 at -0.4 and becomes the first.
// The other ghost goes to -1.4 with the digit of the new last tile, which is why Line is read
// again after ShiftInsert.
void ColRowMover::WrapHighEnd() {
  SceneObject& tile = Line(kLast);
  SceneObject& ghost = Ghost(1);
  const Vector3 tilePosition = tile.transform().localPosition();
  tile.transform().SetLocalPosition(ghost.transform().localPosition());
  ghost.transform().SetLocalPosition(tilePosition);
  tiles_->ShiftInsert(number, false, isColumnMoving);
  SceneObject& other = Ghost(0);
  other.transform().SetLocalPosition(Line(0).transform().localPosition());
  SetAlong(other, Along(Line(0)) - 1.0f);
  ShowDigitOf(other, Line(kLast));
  tiles_->SwapGhosts();
}

void ColRowMover::ShowDigitOf(SceneObject& ghost, SceneObject& tile) const {
  const auto* from = tile.GetComponent<TileParts>();
  auto* to = ghost.GetComponent<TileParts>();
  if (from == nullptr || to == nullptr || from->label == nullptr || to->label == nullptr) return;
  to->digit = from->digit;
  to->label->text = from->label->text;
  // A digit outside the range has no material to look up, so the ghost keeps the one it has.
  if (from->digit >= 0 && from->digit < TileView::kDigitCount) {
    to->label->SetMaterial(tiles_->DigitMaterial(from->digit));
  }
}

void ColRowMover::OnDragEnd(const PointerEvent&) {
  if (bc == nullptr || tiles_ == nullptr || cascade_ == nullptr) return;
  if (DragGlow* glow = Glow()) glow->Clear();
  // Off while the move is settled. The paths below switch them on again through ReleaseBoardInput,
  // leave that to the cascade, or keep them off once the game is over.
  bc->SetEnableTileColliders(false);
  // The wraps keep the tile at index 0 within half a cell of cell 0, so the nearest whole
  // cell of the tile at index i is i. Taking the index also settles a line that stands
  // exactly halfway: every tile lands on its own cell, all shifted alike.
  for (int i = 0; i < BOARD_SIZE; ++i) {
    SceneObject& tile = Line(i);
    SetAlong(tile, static_cast<float>(i));
    const Vector3 p = tile.transform().localPosition();
    tile.SetName(TileName(p.x, p.y));
  }
  SetAlong(Ghost(0), static_cast<float>(BOARD_SIZE));
  SetAlong(Ghost(1), -1.0f);

  const float start = isColumnMoving ? initialPosition.y : initialPosition.x;
  const int distance = static_cast<int>(std::lround(Along(sceneObject()) - start));
  // If this tile is back on its own cell the whole line is, since all its tiles shift alike, so
  // the model is not asked.
  if (distance == 0) {
    ReleaseBoardInput();
    return;
  }
  // The game ended while the line was held: it goes back, and the board stays shut.
  if (TrackerGameOver(bc->gameModeManager)) {
    MoveBack(distance);
    return;
  }
  // Whether the kept move was the way out of a board without one, asked before it moves.
  const bool noMoveBefore =
      WrongMoveState::active && AchievementTracker::HasNoMove(*bc->boardLogic());
  TileList matched = bc->Move(number, distance, isColumnMoving);
  if (!matched.empty()) {
    // The cascade switches the colliders on at its end.
    StartRoutine(cascade_->DestroyMatchedTiles(std::move(matched), false));
    return;
  }
  if (WrongMoveState::active) {
    bc->SpendWrongMove(noMoveBefore);
  } else {
    ++bc->tally.refusedMoves;
    AudioManager::PlayEffect(engine().scenes(), kRefusedSound);
    MoveBack(distance);
    tiles_->NudgeLine(number, isColumnMoving);
  }
  ReleaseBoardInput();
}

// ShiftBy restores the order of the line, and the loop brings the positions after it. One
// correction by 7 is enough, because distance lies between -6 and 6: a tile moved by 3 from cell 5
// stands on 1, and 1 - 3 = -2 becomes 5.
void ColRowMover::MoveBack(int distance) {
  tiles_->ShiftBy(number, -distance, isColumnMoving);
  for (int i = 0; i < BOARD_SIZE; ++i) {
    SceneObject& tile = Line(i);
    float c = Along(tile) - static_cast<float>(distance);
    if (c >= static_cast<float>(BOARD_SIZE)) c -= static_cast<float>(BOARD_SIZE);
    if (c < 0.0f) c += static_cast<float>(BOARD_SIZE);
    SetAlong(tile, c);
    // Names always tell the cell a tile stands on.
    const Vector3 p = tile.transform().localPosition();
    tile.SetName(TileName(p.x, p.y));
  }
}

void ColRowMover::ReleaseBoardInput() const {
  if (!bc->MenuHoldsBoard()) bc->SetEnableTileColliders(true);
}

// The names are joined without a separator, from y = 0 upwards.
void ColRowMover::LogColumn(int column) const {
  std::string line;
  for (int y = 0; y < BOARD_SIZE; ++y) line += GetTile(column, y)->name();
  LogInfo(line);
}

void ColRowMover::LogRow(int row) const {
  std::string line;
  for (int x = 0; x < BOARD_SIZE; ++x) line += GetTile(x, row)->name();
  LogInfo(line);
}

}  // namespace vantrel
