/*
 * Reports the scales of the display's objects and shrinks them together, passing over null
 * entries.
 */
#include "board/game_panel_controller.h"

#include "board/tile_view.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform_tweens.h"

namespace vantrel {

std::vector<RequiredReference> GamePanelController::RequiredReferences() const {
  return {{"scalingObjects", scalingObjects}};
}

std::vector<Vector3> GamePanelController::GetObjectScales() const {
  std::vector<Vector3> scales;
  scales.reserve(scalingObjects.size());
  for (const SceneObject* object : scalingObjects) {
    // A null entry still yields a default vector, so that index i of the result keeps matching
    // index i of scalingObjects.
    scales.push_back(object != nullptr ? object->transform().localScale() : Vector3{});
  }
  return scales;
}

GamePanelController* HudGamePanel(const SceneObject& hudCanvas) {
  // Index 1 is the second child, so the order of the canvas's children matters.
  SceneObject* group = hudCanvas.GetChild(1);
  return group != nullptr ? group->GetComponent<GamePanelController>() : nullptr;
}

Routine GamePanelController::Minimize() {
  SequenceHandle group = engine().tweens().NewSequence();
  for (SceneObject* object : scalingObjects) {
    if (object == nullptr) continue;
    // Inserted at 0, the tweens run side by side, and the group lasts one fadeDuration however
    // many there are.
    group.Insert(0.0, TweenScale(*object, TileView::SPAWN_SIZE, fadeDuration, Ease::OutCubic));
  }
  co_await Wait::For(group);
}

}  // namespace vantrel
