#pragma once

#include <functional>
#include <string>

#include "platform/engine/script.h"

namespace vantrel {

class Preferences;
class TextLabel;

// A settings button that switches one of the player's preferences on and off: its caption
// tells the state ("Reduced motion: On"), and each click flips the value and stores it.
class PreferenceToggleBtn : public Script {
 public:
  // The value, one of PlayerPreferences' (scene).
  bool* value = nullptr;
  const char* key = nullptr;           // scene
  std::string caption;                 // scene: the words before ": On" or ": Off"
  TextLabel* toggleTxt = nullptr;      // scene
  Preferences* preferences = nullptr;  // scene; nothing is stored without it
  // What else follows the new value at once (scene; may be empty).
  std::function<void(bool)> onChange;

  void OnFirstFrame() override;
  std::vector<RequiredReference> RequiredReferences() const override;

  void PreferenceToggleBtnAction();

 private:
  void Show();
};

}  // namespace vantrel
