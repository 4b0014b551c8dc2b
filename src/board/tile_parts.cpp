/*
 * Reaches a tile's parts in two ways: through stored pointers, where a null part is skipped, and
 * by fixed child index, which ties the lookups to the templates' child order.
 */
#include "board/tile_parts.h"

#include "platform/engine/renderers.h"
#include "platform/engine/scene_object.h"

namespace vantrel {

void TileParts::SetFaceEnabled(bool enabled) const {
  if (label != nullptr) label->SetEnabled(enabled);
  if (border != nullptr) border->SetEnabled(enabled);
}

SceneObject* TileParts::LabelObject(const SceneObject& tile) { return tile.GetChild(0); }

SceneObject* TileParts::BorderObject(const SceneObject& tile) { return tile.GetChild(1); }

SceneObject* TileParts::BurstObject(const SceneObject& tile) { return tile.GetChild(2); }

}  // namespace vantrel
