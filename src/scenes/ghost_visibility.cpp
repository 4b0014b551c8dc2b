#include "scenes/ghost_visibility.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/renderers.h"

namespace vantrel {

void GhostVisibility::OnFrame() {
  const bool show = engine().input().isDragging();
  for (Renderer* renderer : gameObject().GetComponentsInChildren<Renderer>()) {
    renderer->SetEnabled(show);
  }
}

}  // namespace vantrel
