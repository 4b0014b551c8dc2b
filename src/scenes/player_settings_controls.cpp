/*
 * Fills a settings panel with two toggle buttons and a wrapped line of key help, stacked downwards
 * from a given y. Both buttons are built the same way: a component gets a pointer to the setting,
 * its key and the preferences object, and a press goes straight to that component. The y returned
 * is the lower edge of the help, so a caller can go on placing things below it.
 */
#include "scenes/player_settings_controls.h"

#include <string>
#include <utility>

#include "persistence/player_preferences.h"
#include "platform/engine/renderers.h"
#include "platform/engine/scene_object.h"
#include "scenes/ui_kit.h"
#include "shell/preference_toggle_btn.h"

namespace vantrel {
namespace {

constexpr float kToggleHeight = 105.0f;
// From centre to centre: with toggles 105 high, 20 stays free between them.
constexpr float kRowStep = 125.0f;
constexpr float kHelpHeight = 170.0f;
// The keys, as the README's table gives them, on one wrapped line.
constexpr const char* kKeysHelp =
    "Keys: arrows or WASD: cursor \xC2\xB7 Space: row, column, let go \xC2\xB7 arrows along "
    "the line: shift \xC2\xB7 Return: drop \xC2\xB7 Esc: let go \xC2\xB7 P or Esc: menu "
    "\xC2\xB7 Tab, Shift+Tab, arrows, Return: buttons \xC2\xB7 F11 or Alt+Return: "
    "fullscreen";

void AddToggle(SceneObject& panel, const std::string& name, const std::string& caption, bool* value,
               const char* key, float y, float width, Preferences* preferences,
               const std::shared_ptr<FontMaterial>& text, std::function<void(bool)> onChange) {
  SceneObject* object = ui::Ui(panel, name, {width, kToggleHeight}, {0.0f, y});
  auto* toggle = object->AddComponent<PreferenceToggleBtn>();
  toggle->value = value;
  toggle->key = key;
  toggle->caption = caption;
  toggle->preferences = preferences;
  toggle->onChange = std::move(onChange);
  // The label is made empty and handed to the toggle, which holds the caption text itself.
  toggle->toggleTxt = ui::ClickButton(*object, "", 46.0f, text, [toggle] {
                        toggle->PreferenceToggleBtnAction();
                      }).caption;
}

}  // namespace

float AddPlayerSettings(SceneObject& panel, float top, float width, Preferences* preferences,
                        const std::shared_ptr<FontMaterial>& text,
                        std::function<void(bool)> onMotion) {
  AddToggle(panel, "ReducedMotionBtn", "Reduced motion", &PlayerPreferences::reducedMotion,
            PlayerPreferences::kReducedMotionKey, top, width, preferences, text,
            std::move(onMotion));
  AddToggle(panel, "HintBtn", "Hint", &PlayerPreferences::hint, PlayerPreferences::kHintKey,
            top - kRowStep, width, preferences, text, {});
  // `top` is the centre of the first row, so half heights lead from one centre to the next, plus a
  // gap of 10. For top = 0 the hint toggle ends at -177.5, the help spans -187.5 to -357.5, and
  // -357.5 is returned.
  const float helpY = top - kRowStep - (kToggleHeight + kHelpHeight) / 2.0f - 10.0f;
  TextLabel* help =
      ui::Label(*ui::Ui(panel, "KeysHelpTxt", {width + 120.0f, kHelpHeight}, {0.0f, helpY}),
                kKeysHelp, 25.0f, text);
  help->wrap = true;
  return helpY - kHelpHeight / 2.0f;
}

}  // namespace vantrel
