/*
 * Recolours a tile's border and swaps its sprite, changing nothing when the tile has no parts or
 * its border is not a sprite.
 */
#include "board/tile_border.h"

#include "board/tile_parts.h"
#include "platform/engine/renderers.h"
#include "platform/engine/scene_object.h"

namespace vantrel {

void ShowTileBorder(SceneObject& tile, const TileBorder& border) {
  const auto* parts = tile.GetComponent<TileParts>();
  auto* sprite = parts != nullptr ? dynamic_cast<SpriteRenderer*>(parts->border) : nullptr;
  if (sprite == nullptr) return;
  sprite->color = border.color;
  sprite->sprite = border.sprite;
}

}  // namespace vantrel
