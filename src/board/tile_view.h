#pragma once

#include <array>
#include <memory>
#include <vector>

#include "board/line_faces.h"
#include "platform/engine/object_template.h"
#include "platform/engine/renderers.h"
#include "platform/engine/script.h"
#include "platform/engine/vector.h"
#include "platform/routines/tween.h"
#include "rules/board_types.h"

namespace vantrel {

class BoardLogic;
class SceneObject;

// The objects that show the board: the 49 tiles, the 35 of the queue and the 2 ghosts, each
// label showing its cell's digit in that digit's colours. It moves them as the drag, the
// cascade and the board's showing and hiding ask; what they show always comes from the model
// it was built from.
//
// The public fields marked "scene" are references the scene data sets before the first frame.
class TileView : public Script {
 public:
  static constexpr int kDigitCount = 10;
  // The size new objects grow from and hidden ones shrink to.
  static constexpr Vector3 SPAWN_SIZE{0.0f, 0.0f, 1.0f};
  // An active tile and a ghost tile.
  static constexpr Vector3 ACTIVE_SIZE{1.0f, 1.0f, 1.0f};
  // The shrink per queue index: queue cell k rests at ACTIVE_SIZE - k * SIZE_STEP.
  static constexpr Vector3 SIZE_STEP{0.1f, 0.1f, 0.0f};
  // Seconds for the whole board to grow or shrink.
  static constexpr double INITIAL_SCALE_DURATION = 0.3;
  // Seconds, cells and shakes per second of the nudge.
  static constexpr double kNudgeDuration = 0.3;
  static constexpr float kNudgeStrength = 0.12f;
  static constexpr int kNudgeVibrato = 30;

  template <class T>
  using Columns = std::array<std::array<T, BOARD_SIZE>, BOARD_SIZE>;
  template <class T>
  using QueueColumns = std::array<std::array<T, PROPHECY_HEIGHT>, BOARD_SIZE>;

  // Active tile: child 0 digit label, child 1 border sprite, child 2 explosion particles, a
  // box collider and a ColRowMover. Queue and ghost tile: child 0 digit label. Every tile
  // carries the TileParts that name those children; the view reaches them only there.
  TemplateRef tileTemplate;          // scene
  TemplateRef prophecyTileTemplate;  // scene
  TemplateRef ghostTileTemplate;     // scene
  // One label material per digit 0..9.
  std::array<std::shared_ptr<FontMaterial>, kDigitCount> tileMaterials;  // scene
  // The power-up buttons, which grow and shrink with the board.
  std::vector<SceneObject*> powerupTransforms;  // scene

  std::vector<RequiredReference> RequiredReferences() const override;

  // Makes every object of the board under this object, showing the model's digits; later
  // refreshes read the same model.
  void Build(const BoardLogic& model);
  void SetupDigitColours();
  void SetupActiveTiles();
  void SetupProphecyTiles();
  void SetupGhostTiles();
  SceneObject* CreateGhostTile(SceneObject& tile, Vector3 offset);
  // Every active and queue label shows its cell's digit in that digit's colours.
  void UpdateDigitsBasic();

  // Always the object that stands on cell (x, y).
  const Columns<SceneObject*>& activeTileObjects() const { return activeTileObjects_; }
  const QueueColumns<SceneObject*>& prophecyTileObjects() const { return prophecyTileObjects_; }
  // The ghost beyond the line's high end (0) and the one beyond its low end (1).
  const std::array<SceneObject*, 2>& ghostTiles() const { return ghostTiles_; }
  // The size each queue object returns to when the board grows again.
  const QueueColumns<Vector3>& prophecyTileScale() const { return prophecyTileScale_; }
  // The label material of a digit 0..9.
  const std::shared_ptr<FontMaterial>& DigitMaterial(int digit) const;

  // Rotates column (isColumn) or row `number` of activeTileObjects by one place: with
  // isFirstElement element 0 becomes element 6, else element 6 becomes element 0.
  void ShiftInsert(int number, bool isFirstElement, bool isColumn);
  // Element i of the line moves to index (i + distance) mod 7.
  void ShiftBy(int number, int distance, bool isColumn);
  // A wrap over one end of a dragged line hands each ghost the other's end.
  void SwapGhosts();

  // Draws or hides every tile; an exploding tile stays hidden, and ghosts wait for a drag.
  void ShowTiles(bool enable);
  // Build and play the sequence of the whole board shrinking or growing; callers wait for
  // scalingSequence. During a cascade the queue keeps the sizes it had when it shrank.
  void ScaleTilesDown(bool cascadeRuns);
  void ScaleTilesUp(bool cascadeRuns);
  const SequenceHandle& scalingSequence() const { return scalingSequence_; }

  // A refused move: the line's faces shake briefly along its axis, the tiles stay on their
  // cells. A nudge still running is put to rest first.
  void NudgeLine(int number, bool isColumn);
  bool LineNudging() const { return nudgeShake_.IsActive(); }

  // The rest size of queue cell k.
  static Vector3 ProphecyRestSize(int k);

 private:
  // The tile's label shows the digit in the digit's colours.
  void ShowDigit(SceneObject& tile, int digit) const;

  const BoardLogic* model_ = nullptr;
  // Outline and underlay colours of tileMaterials, per digit, given to each tile's label.
  std::array<MaterialOverrides, kDigitCount> props;
  QueueColumns<SceneObject*> prophecyTileObjects_{};
  Columns<SceneObject*> activeTileObjects_{};
  std::array<SceneObject*, 2> ghostTiles_{};
  QueueColumns<Vector3> prophecyTileScale_{};
  SequenceHandle scalingSequence_;
  TweenHandle nudgeShake_;
  LineFaces nudged_;
};

}  // namespace vantrel
