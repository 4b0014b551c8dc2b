#include "board/tile_parts.h"

#include "platform/engine/game_object.h"
#include "platform/engine/renderers.h"

namespace vantrel {

void TileParts::SetFaceEnabled(bool enabled) const {
  if (label != nullptr) label->SetEnabled(enabled);
  if (border != nullptr) border->SetEnabled(enabled);
}

GameObject* TileParts::LabelObject(const GameObject& tile) { return tile.GetChild(0); }

GameObject* TileParts::BorderObject(const GameObject& tile) { return tile.GetChild(1); }

GameObject* TileParts::BurstObject(const GameObject& tile) { return tile.GetChild(2); }

}  // namespace vantrel
