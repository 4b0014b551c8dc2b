#pragma once

#include "persistence/player_preferences.h"

namespace vantrel {

// A shake of no strength keeps the pause it fills: with reduced motion nothing of the board
// shakes, yet every wait stays as long.
inline float ShakeStrength(float strength) {
  return PlayerPreferences::reducedMotion ? 0.0f : strength;
}

}  // namespace vantrel
