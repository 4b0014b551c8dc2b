#pragma once

#include <vector>

#include "platform/engine/script.h"
#include "platform/engine/vector.h"
#include "platform/routines/routine.h"

namespace vantrel {

class SceneObject;

// The heads-up display group: reports the scales of its objects to the scene loader and
// shrinks them all when the player leaves the game for the main menu.
class GamePanelController : public Script {
 public:
  static constexpr double fadeDuration = 0.5;

  std::vector<SceneObject*> scalingObjects;

  std::vector<RequiredReference> RequiredReferences() const override;

  // One local scale per object of scalingObjects, in order.
  std::vector<Vector3> GetObjectScales() const;
  Routine Minimize();
};

// The game panel controller of a game scene's "HUDCanvas", which carries it on its second
// child; nothing when the canvas has no such child or the child no controller.
GamePanelController* HudGamePanel(const SceneObject& hudCanvas);

}  // namespace vantrel
