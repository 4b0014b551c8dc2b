/*
 * Reads two on/off settings from the device preferences into static fields and writes single
 * settings back; Store leaves the fields themselves unchanged.
 */
#include "persistence/player_preferences.h"

#include "platform/prefs/preferences.h"

namespace vantrel {

void PlayerPreferences::Load(const Preferences* preferences, bool forceReducedMotion) {
  Reset();
  if (preferences != nullptr) {
    reducedMotion = preferences->GetInt(kReducedMotionKey, 0) == 1;
    hint = preferences->GetInt(kHintKey, 1) == 1;
  }
  // Applied last so that it overrides a stored 0; it is not written back.
  if (forceReducedMotion) reducedMotion = true;
}

void PlayerPreferences::Store(Preferences* preferences, const char* key, bool value) {
  if (preferences == nullptr) return;
  preferences->SetInt(key, value ? 1 : 0);
  preferences->Save();
}

void PlayerPreferences::Reset() {
  reducedMotion = false;
  hint = true;
}

}  // namespace vantrel
