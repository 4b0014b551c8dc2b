#include "shell/main_menu_settings_btn.h"

#include "platform/engine/scene_object.h"
#include "shell/scaling_object_controller.h"

namespace vantrel {

std::vector<RequiredReference> MainMenuSettingsBtn::RequiredReferences() const {
  return {{"mainMenuPanel", mainMenuPanel}, {"settingsPanel", settingsPanel}};
}

void MainMenuSettingsBtn::MainMenuSettingsBtnAction() {
  // Also while the menu grows or shrinks for anything else: a game being chosen.
  if (isOpening || !mainMenuPanel->AtFullSize()) return;
  StartRoutine(FadeToSettings());
}

Routine MainMenuSettingsBtn::FadeToSettings() {
  isOpening = true;
  co_await mainMenuPanel->ScaleOut();
  settingsPanel->sceneObject().SetActive(true);
  co_await settingsPanel->ScaleIn();
  isOpening = false;
  // Last: this button sits in the main-menu panel, and its routines stop with it.
  mainMenuPanel->sceneObject().SetActive(false);
}

std::vector<RequiredReference> SettingsBackBtn::RequiredReferences() const {
  return {{"mainMenuPanel", mainMenuPanel}, {"settingsPanel", settingsPanel}};
}

void SettingsBackBtn::SettingsBackBtnAction() {
  if (isClosing) return;
  StartRoutine(FadeToSettings());
}

Routine SettingsBackBtn::FadeToSettings() {
  isClosing = true;
  co_await settingsPanel->ScaleOut();
  mainMenuPanel->sceneObject().SetActive(true);
  co_await mainMenuPanel->ScaleIn();
  isClosing = false;
  // Last: this button sits in the settings panel, and its routines stop with it.
  settingsPanel->sceneObject().SetActive(false);
}

}  // namespace vantrel
