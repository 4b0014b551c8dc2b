#include "shell/in_game_settings_btn.h"

#include "platform/engine/scene_object.h"
#include "shell/menu_opener.h"
#include "shell/scaling_object_controller.h"

namespace vantrel {

std::vector<RequiredReference> InGameSettingsBtn::RequiredReferences() const {
  return {{"menuOpener", menuOpener}, {"settingsPanel", settingsPanel}};
}

// Both buttons leave the menu alone while it opens or closes: a close would switch their
// panel off under them, stop their transition half-way and leave its flag set for good.
void InGameSettingsBtn::InGameSettingsBtnAction() {
  if (isOpening || menuOpener->menuToggles || menuOpener->leaving) return;
  StartRoutine(FadeToSettings());
}

Routine InGameSettingsBtn::FadeToSettings() {
  isOpening = true;
  co_await menuOpener->SlideOffScreenAnimation();
  settingsPanel->sceneObject().SetActive(true);
  co_await settingsPanel->ScaleIn();
  isOpening = false;
  // Last: this button sits in the menu panel, and its routines stop with it.
  if (menuOpener->menuPanel != nullptr) menuOpener->menuPanel->SetActive(false);
}

std::vector<RequiredReference> InGameSettingsBackBtn::RequiredReferences() const {
  return {{"menuOpener", menuOpener}, {"settingsPanel", settingsPanel}};
}

void InGameSettingsBackBtn::InGameSettingsBackBtnAction() {
  if (isClosing || menuOpener->menuToggles) return;
  StartRoutine(FadeToMenu());
}

Routine InGameSettingsBackBtn::FadeToMenu() {
  isClosing = true;
  co_await settingsPanel->ScaleOut();
  if (menuOpener->menuPanel != nullptr) menuOpener->menuPanel->SetActive(true);
  co_await menuOpener->SlideToCenterAnimation();
  isClosing = false;
  // Last: this button sits in the settings panel, and its routines stop with it.
  settingsPanel->sceneObject().SetActive(false);
}

}  // namespace vantrel
