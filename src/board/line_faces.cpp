/*
 * Collects the label and border objects of one row or column once, at construction, and from then
 * on moves only those. Positions are set outright, never added up, so repeated calls cannot drift
 * and resting is a placement at zero.
 */
#include "board/line_faces.h"

#include "board/tile_parts.h"
#include "board/tile_view.h"
#include "platform/engine/renderers.h"
#include "platform/engine/scene_object.h"

namespace vantrel {
namespace {

// Keeps z, so a face stays at its own depth.
void SetPlaneOffset(SceneObject& face, Vector2 offset) {
  Vector3 p = face.transform().localPosition();
  p.x = offset.x;
  p.y = offset.y;
  face.transform().SetLocalPosition(p);
}

}  // namespace

LineFaces::LineFaces(const TileView& tiles, int number, bool isColumn) {
  for (int i = 0; i < BOARD_SIZE; ++i) {
    // The first index is the column, the second the cell within it.
    SceneObject* tile =
        isColumn ? tiles.activeTileObjects()[number][i] : tiles.activeTileObjects()[i][number];
    const auto* parts = tile != nullptr ? tile->GetComponent<TileParts>() : nullptr;
    // An empty cell is skipped.
    if (parts == nullptr) continue;
    if (parts->label != nullptr) digits_.push_back(&parts->label->sceneObject());
    if (parts->border != nullptr) borders_.push_back(&parts->border->sceneObject());
  }
}

void LineFaces::Place(Vector2 offset, float digitScale) const {
  for (SceneObject* digit : digits_) {
    SetPlaneOffset(*digit, offset);
    digit->transform().SetLocalScale({digitScale, digitScale, 1.0f});
  }
  for (SceneObject* border : borders_) SetPlaneOffset(*border, offset);
}

void LineFaces::Rest() const { Place({0.0f, 0.0f}, 1.0f); }

}  // namespace vantrel
