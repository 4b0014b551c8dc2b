#pragma once

#include "rules/game_mode.h"

namespace vantrel {

// The scene loader as the mode controller sees it: found by its tag, it tells the mode the
// main menu asked for. The loader lives above the modes; they know it only through this.
class ModeRequest {
 public:
  static constexpr const char* kTag = "SceneLoadManager";

  virtual ~ModeRequest() = default;

  // The mode requested with the latest load.
  virtual GameMode RequestedMode() const = 0;
};

}  // namespace vantrel
