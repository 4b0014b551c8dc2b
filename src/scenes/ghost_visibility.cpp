#include "scenes/ghost_visibility.h"

#include "board/board_controller.h"
#include "platform/engine/engine.h"
#include "platform/engine/renderers.h"
#include "platform/engine/scene_object.h"

namespace vantrel {

void GhostVisibility::OnFrame() {
  // A drag can outlive the board's showing: the menu may open over a line still held.
  const BoardController* board = sceneObject().GetComponentInParent<BoardController>();
  const bool show = engine().input().isDragging() && (board == nullptr || !board->MenuHoldsBoard());
  for (Renderer* renderer : sceneObject().GetComponentsInChildren<Renderer>()) {
    renderer->SetEnabled(show);
  }
}

}  // namespace vantrel
