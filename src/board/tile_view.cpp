/*
 * Builds the board's scene objects from templates and keeps them in grids of pointers indexed by
 * cell. Build fills the grids from the model; afterwards ShiftBy and SwapGhosts reorder pointers
 * only, UpdateDigitsBasic reads the digits again, and the scaling and nudging methods animate
 * whatever objects the grids hold. Moving an object in the scene is thus separate from moving it
 * in its grid, and the two have to be kept in step.
 */
#include "board/tile_view.h"

#include <algorithm>
#include <string>

#include "board/board_motion.h"
#include "board/col_row_mover.h"
#include "board/tile_parts.h"
#include "platform/engine/engine.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform_tweens.h"
#include "rules/board_logic.h"

namespace vantrel {

Vector3 TileView::ProphecyRestSize(int k) {
  // Cell k = 3 rests at (0.7, 0.7, 1.0); the step has no z part, so depth stays 1.
  return ACTIVE_SIZE - static_cast<float>(k) * SIZE_STEP;
}

std::vector<RequiredReference> TileView::RequiredReferences() const {
  return {{"tileTemplate", tileTemplate},
          {"prophecyTileTemplate", prophecyTileTemplate},
          {"ghostTileTemplate", ghostTileTemplate},
          {"tileMaterials", tileMaterials},
          {"powerupTransforms", powerupTransforms}};
}

void TileView::Build(const BoardLogic& model) {
  // The order matters: the setups read digits through model_, ShowDigit needs the colours in
  // props, and the ghosts copy active tiles that must already exist.
  model_ = &model;
  SetupDigitColours();
  SetupActiveTiles();
  SetupProphecyTiles();
  SetupGhostTiles();
}

const std::shared_ptr<FontMaterial>& TileView::DigitMaterial(int digit) const {
  return tileMaterials[digit];
}

void TileView::SetupDigitColours() {
  for (int d = 0; d < kDigitCount; ++d) {
    MaterialOverrides overrides;
    // A digit without a material keeps default overrides.
    if (tileMaterials[d]) {
      overrides.outlineColor = tileMaterials[d]->outlineColor;
      overrides.underlayColor = tileMaterials[d]->underlayColor;
    }
    props[d] = overrides;
  }
}

void TileView::ShowDigit(SceneObject& tile, int digit) const {
  auto* parts = tile.GetComponent<TileParts>();
  if (parts == nullptr || parts->label == nullptr) return;
  parts->digit = digit;
  parts->label->text = std::to_string(digit);
  // A digit outside 0..9 still appears as text but has no entry in props, so the label's colours
  // are left alone.
  if (digit >= 0 && digit < kDigitCount) parts->label->SetPropertyOverrides(props[digit]);
}

void TileView::SetupActiveTiles() {
  for (int x = 0; x < BOARD_SIZE; ++x) {
    for (int y = 0; y < BOARD_SIZE; ++y) {
      SceneObject* tile = Instantiate(*tileTemplate, sceneObject());
      tile->SetName("Tile (" + std::to_string(x) + ", " + std::to_string(y) + ")");
      // One cell is one local unit, so the position doubles as the cell's coordinates; Bomb turns
      // a hit tile's local position back into a cell this way.
      tile->transform().SetLocalPosition({static_cast<float>(x), static_cast<float>(y), 0.0f});
      tile->transform().SetLocalEulerAngles({});
      ShowDigit(*tile, model_->activeTiles[x][y].Digit());
      activeTileObjects_[x][y] = tile;
    }
  }
}

void TileView::SetupProphecyTiles() {
  for (int x = 0; x < BOARD_SIZE; ++x) {
    for (int k = 0; k < PROPHECY_HEIGHT; ++k) {
      SceneObject* tile = Instantiate(*prophecyTileTemplate, sceneObject());
      tile->SetName("Prophecy Tile (" + std::to_string(x) + ", " + std::to_string(k) + ")");
      // The queue stands on top of the board: k = 0 is at y = 7, just above the top row at y = 6.
      tile->transform().SetLocalPosition(
          {static_cast<float>(x), static_cast<float>(BOARD_SIZE + k), 0.0f});
      tile->transform().SetLocalEulerAngles({});
      ShowDigit(*tile, model_->prophecyTiles[x][k].Digit());
      prophecyTileObjects_[x][k] = tile;
      // Only records the target size; ScaleTilesUp is what grows the object to it.
      prophecyTileScale_[x][k] = ProphecyRestSize(k);
    }
  }
}

void TileView::SetupGhostTiles() {
  // The ghosts start out on column 0: the copy of cell (0, 0) goes to y = 7 and the copy of cell
  // (0, 6) to y = -1, one cell past either end.
  ghostTiles_[0] = CreateGhostTile(*activeTileObjects_[0][0], {0.0f, 7.0f, 0.0f});
  ghostTiles_[1] = CreateGhostTile(*activeTileObjects_[0][BOARD_SIZE - 1], {0.0f, -7.0f, 0.0f});
}

SceneObject* TileView::CreateGhostTile(SceneObject& tile, Vector3 offset) {
  SceneObject* ghost = Instantiate(*ghostTileTemplate, sceneObject());
  ghost->transform().SetLocalPosition(tile.transform().localPosition() + offset);
  ghost->SetName(tile.name() + " Ghost");
  ghost->transform().SetLocalEulerAngles({});
  ghost->transform().SetLocalScale(ACTIVE_SIZE);
  const auto* from = tile.GetComponent<TileParts>();
  auto* to = ghost->GetComponent<TileParts>();
  if (from != nullptr && to != nullptr && from->label != nullptr && to->label != nullptr) {
    to->digit = from->digit;
    to->label->text = from->label->text;
    to->label->SetMaterial(from->label->fontSharedMaterial());
  }
  return ghost;
}

void TileView::UpdateDigitsBasic() {
  // Before Build the grids hold null pointers, which the loops below would dereference.
  if (model_ == nullptr) return;
  for (int x = 0; x < BOARD_SIZE; ++x) {
    for (int y = 0; y < BOARD_SIZE; ++y) {
      ShowDigit(*activeTileObjects_[x][y], model_->activeTiles[x][y].Digit());
    }
    for (int k = 0; k < PROPHECY_HEIGHT; ++k) {
      ShowDigit(*prophecyTileObjects_[x][k], model_->prophecyTiles[x][k].Digit());
    }
  }
}

void TileView::ShiftInsert(int number, bool isFirstElement, bool isColumn) {
  // With distance -1 element 0 wraps to index 6 and the others step down by one; +1 does the
  // reverse.
  ShiftBy(number, isFirstElement ? -1 : 1, isColumn);
}

void TileView::ShiftBy(int number, int distance, bool isColumn) {
  if (number < 0 || number >= BOARD_SIZE) return;
  // The line is copied out first, since writing the grid in place would overwrite pointers that
  // have not been moved yet.
  std::array<SceneObject*, BOARD_SIZE> line{};
  for (int i = 0; i < BOARD_SIZE; ++i) {
    line[i] = isColumn ? activeTileObjects_[number][i] : activeTileObjects_[i][number];
  }
  for (int i = 0; i < BOARD_SIZE; ++i) {
    // The remainder of a negative number is negative in C++, hence the second step: i = 0 with
    // distance -1 gives -1, then 6. Distances beyond a full turn work too.
    const int to = ((i + distance) % BOARD_SIZE + BOARD_SIZE) % BOARD_SIZE;
    (isColumn ? activeTileObjects_[number][to] : activeTileObjects_[to][number]) = line[i];
  }
}

void TileView::SwapGhosts() { std::swap(ghostTiles_[0], ghostTiles_[1]); }

void TileView::ShowTiles(bool enable) {
  // A finished explosion stays finished: only effects that hiding froze resume.
  for (ParticleSystem* effect : sceneObject().GetComponentsInChildren<ParticleSystem>()) {
    effect->SetEnabled(enable);
    if (!enable && effect->isPlaying()) effect->Pause();
    if (enable && effect->isPaused()) effect->Play();
  }
  // Labels and sprites sit on children of the tile, so the mover is looked up on the renderer's
  // parent.
  auto exploding = [](const Renderer& renderer) {
    const SceneObject* parent = renderer.sceneObject().parent();
    const ColRowMover* mover = parent != nullptr ? parent->GetComponent<ColRowMover>() : nullptr;
    return mover != nullptr && mover->tileToRemove;
  };
  // Ghost tiles show only during a drag, which their own script sees to on the next frame;
  // switched on here they would flash up for the frame in between.
  auto ghost = [this](const Renderer& renderer) {
    const SceneObject* parent = renderer.sceneObject().parent();
    return std::find(ghostTiles_.begin(), ghostTiles_.end(), parent) != ghostTiles_.end();
  };
  // Exploding tiles are left alone in both directions, ghosts only when showing, so that hiding
  // the board still hides a ghost.
  auto keep = [&](const Renderer& renderer) {
    return exploding(renderer) || (enable && ghost(renderer));
  };
  for (TextLabel* label : sceneObject().GetComponentsInChildren<TextLabel>()) {
    if (!keep(*label)) label->SetEnabled(enable);
  }
  for (SpriteRenderer* sprite : sceneObject().GetComponentsInChildren<SpriteRenderer>()) {
    if (!keep(*sprite)) sprite->SetEnabled(enable);
  }
}

void TileView::ScaleTilesDown(bool cascadeRuns) {
  // Two running sequences would fight over the same scales, so the old one goes first.
  if (scalingSequence_.IsActive()) scalingSequence_.Kill();
  scalingSequence_ = engine().tweens().NewSequence();
  const Vector3 nothing{0.0f, 0.0f, 0.0f};
  for (int x = 0; x < BOARD_SIZE; ++x) {
    for (int k = 0; k < PROPHECY_HEIGHT; ++k) {
      SceneObject& tile = *prophecyTileObjects_[x][k];
      // In a cascade the queue may be between rest sizes, so the current size is saved for
      // ScaleTilesUp to return to. Otherwise the stored size stays as it is.
      if (cascadeRuns) prophecyTileScale_[x][k] = tile.transform().localScale();
      scalingSequence_.Join(TweenScale(tile, nothing, INITIAL_SCALE_DURATION, Ease::InOutSine));
    }
    for (int y = 0; y < BOARD_SIZE; ++y) {
      scalingSequence_.Join(
          TweenScale(*activeTileObjects_[x][y], nothing, INITIAL_SCALE_DURATION, Ease::InOutSine));
    }
  }
  for (SceneObject* button : powerupTransforms) {
    // The button tweens are not joined to the sequence, so killing scalingSequence_ does not stop
    // them.
    if (button != nullptr) TweenScale(*button, nothing, INITIAL_SCALE_DURATION, Ease::InOutSine);
  }
  scalingSequence_.Play();
}

void TileView::ScaleTilesUp(bool cascadeRuns) {
  if (scalingSequence_.IsActive()) scalingSequence_.Kill();
  scalingSequence_ = engine().tweens().NewSequence();
  for (int x = 0; x < BOARD_SIZE; ++x) {
    for (int k = 0; k < PROPHECY_HEIGHT; ++k) {
      scalingSequence_.Join(TweenScale(*prophecyTileObjects_[x][k], prophecyTileScale_[x][k],
                                       INITIAL_SCALE_DURATION, Ease::InOutSine));
      // Done only after the saved size was passed to the tween: this growth ends at the
      // mid-cascade size, while the next one outside a cascade ends at the rest size.
      if (cascadeRuns) prophecyTileScale_[x][k] = ProphecyRestSize(k);
    }
    for (int y = 0; y < BOARD_SIZE; ++y) {
      scalingSequence_.Join(TweenScale(*activeTileObjects_[x][y], ACTIVE_SIZE,
                                       INITIAL_SCALE_DURATION, Ease::InOutSine));
    }
  }
  for (SceneObject* button : powerupTransforms) {
    if (button != nullptr)
      TweenScale(*button, ACTIVE_SIZE, INITIAL_SCALE_DURATION, Ease::InOutSine);
  }
  scalingSequence_.Play();
}

void TileView::NudgeLine(int number, bool isColumn) {
  // The old line must be rested before nudged_ is overwritten below, as nothing else here
  // remembers which faces were displaced.
  if (nudgeShake_.IsActive()) {
    nudgeShake_.Kill();
    nudged_.Rest();
  }
  nudged_ = LineFaces(*this, number, isColumn);
  ShakeSettings settings;
  settings.duration = kNudgeDuration;
  const float strength = ShakeStrength(kNudgeStrength);
  // A column shakes along y and a row along x.
  settings.strength = isColumn ? Float3{0.0f, strength, 0.0f} : Float3{strength, 0.0f, 0.0f};
  settings.vibrato = kNudgeVibrato;
  // One shake moves the whole line, so that its faces keep together.
  LineFaces* faces = &nudged_;
  // The shake starts from a zero offset, and its setter reaches the faces through a pointer to
  // nudged_, so it follows whatever line that member holds.
  nudgeShake_ = engine().tweens().Shake([] { return Float3{}; },
                                        [faces](const Float3& offset) {
                                          faces->Place({offset[0], offset[1]}, 1.0f);
                                        },
                                        settings);
  // The setter points into this component, so the shake is tied to the scene object's lifetime.
  nudgeShake_.SetLink(sceneObject().lifetime());
}

}  // namespace vantrel
