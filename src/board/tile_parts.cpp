/*
 * Switches a tile's label and border together, skipping whichever of the two is null.
 */
#include "board/tile_parts.h"

#include "platform/engine/renderers.h"

namespace vantrel {

void TileParts::SetFaceEnabled(bool enabled) const {
  if (label != nullptr) label->SetEnabled(enabled);
  if (border != nullptr) border->SetEnabled(enabled);
}

}  // namespace vantrel
