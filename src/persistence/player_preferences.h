#pragma once

#include "base/process_state.h"

namespace vantrel {

class Preferences;

// How the game moves and helps, as the player set it: plain preferences, 1 or 0, read once
// per process and written on every change.
class PlayerPreferences {
 public:
  static constexpr const char* kReducedMotionKey = "reducedMotion";
  static constexpr const char* kHintKey = "hint";

  // No shakes, shorter falls, no particles, no rain.
  static inline bool reducedMotion = false;
  // The hint of a move after a while without one.
  static inline bool hint = true;

  // Reads both (reduced motion off and the hint on when not stored); `forceReducedMotion`
  // (the command line's) reduces motion for this run whatever is stored.
  static void Load(const Preferences* preferences, bool forceReducedMotion);
  // Stores the value under the key and saves; nothing is stored without preferences.
  static void Store(Preferences* preferences, const char* key, bool value);
  // As at process start.
  static void Reset();
  static inline const ProcessStateReset kResetState{
      {"PlayerPreferences::reducedMotion", "PlayerPreferences::hint"}, &Reset};
};

}  // namespace vantrel
