/*
 * Sets the clip layer of a tile's label and border from the current drag state on each OnFrame
 * call, so the first frame after a drag lifts the clipping again.
 */
#include "scenes/drag_clip.h"

#include "board/tile_parts.h"
#include "platform/engine/engine.h"
#include "platform/engine/renderers.h"
#include "platform/engine/scene_object.h"
#include "scenes/tile_templates.h"

namespace vantrel {

void DragClip::OnFrame() {
  const TileParts* parts = sceneObject().GetComponent<TileParts>();
  if (parts == nullptr) return;
  const int layer = engine().input().isDragging() ? kBoardClipLayer : Renderer::kNoClipLayer;
  if (parts->label != nullptr) parts->label->clipLayer = layer;
  if (parts->border != nullptr) parts->border->clipLayer = layer;
}

}  // namespace vantrel
