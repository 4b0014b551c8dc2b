#pragma once

#include <vector>

#include "platform/engine/script.h"
#include "platform/engine/vector.h"
#include "rules/game_mode.h"

namespace vantrel {

// The scene loader of the start scene (tag "SceneLoadManager"). It records the mode the
// next content scene is to run and hands the HUD scales from one game scene to the next.
class SceneLoadManager : public Script {
 public:
  // The mode requested with the latest load.
  GameMode currentGameMode = GameMode::None;
  // Scales handed to the HUD elements of the next scene; empty until the first load away
  // from a content scene.
  std::vector<Vector3> gamePanelScales;
};

}  // namespace vantrel
