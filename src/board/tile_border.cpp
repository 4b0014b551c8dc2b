/*
 * Gives a tile its border look through TileParts; a tile without parts, or whose border is no
 * SpriteRenderer, is left as it is.
 */
#include "board/tile_border.h"

#include "board/tile_parts.h"
#include "platform/engine/game_object.h"
#include "platform/engine/renderers.h"

namespace vantrel {

void ShowTileBorder(GameObject& tile, const TileBorder& border) {
  const auto* parts = tile.GetComponent<TileParts>();
  auto* sprite = parts != nullptr ? dynamic_cast<SpriteRenderer*>(parts->border) : nullptr;
  if (sprite == nullptr) return;
  sprite->color = border.color;
  sprite->sprite = border.sprite;
}

}  // namespace vantrel
