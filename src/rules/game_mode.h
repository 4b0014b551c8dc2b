#pragma once

#include <cstdint>

#include "base/process_state.h"

namespace vantrel {

enum class GameMode : std::int32_t { None = 0, TimeAttack = 1, LimitedTurns = 2, Tutorial = 3 };

// The sections of the Tutorial, 1 to this.
inline constexpr int kTutorialSectionCount = 8;

// The mode of the running game, process-wide. The game scene's mode controller derives from
// this holder, so the value reads as GameModeManager::mode in scene code, while the rules read
// it here without knowing any scene class.
struct GameModeManagerState {
  static inline GameMode mode = GameMode::None;

  // No game runs, as at process start.
  static void ResetMode() { mode = GameMode::None; }
  static inline const ProcessStateReset kResetMode{{"GameModeManagerState::mode"}, &ResetMode};
};

}  // namespace vantrel
