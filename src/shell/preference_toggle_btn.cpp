/*
 * Flips a flag that it holds by pointer, stores it, passes it to `onChange`, then rewrites the
 * caption. The listener therefore runs when the flag is already switched and handed to the store.
 */
#include "shell/preference_toggle_btn.h"

#include "persistence/player_preferences.h"
#include "platform/engine/renderers.h"

namespace vantrel {

void PreferenceToggleBtn::OnFirstFrame() { Show(); }

std::vector<RequiredReference> PreferenceToggleBtn::RequiredReferences() const {
  return {{"value", value}, {"key", key}, {"toggleTxt", toggleTxt}};
}

void PreferenceToggleBtn::PreferenceToggleBtnAction() {
  *value = !*value;
  PlayerPreferences::Store(preferences, key, *value);
  if (onChange) onChange(*value);
  Show();
}

void PreferenceToggleBtn::Show() { toggleTxt->text = caption + (*value ? ": On" : ": Off"); }

}  // namespace vantrel
