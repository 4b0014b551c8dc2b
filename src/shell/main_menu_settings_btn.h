#pragma once

#include "platform/engine/script.h"
#include "platform/routines/routine.h"

namespace vantrel {

class ScalingObjectController;

// Main menu -> settings: the menu shrinks, the settings grow.
class MainMenuSettingsBtn : public Script {
 public:
  ScalingObjectController* mainMenuPanel = nullptr;
  ScalingObjectController* settingsPanel = nullptr;
  bool isOpening = false;

  std::vector<RequiredReference> RequiredReferences() const override;
  // Ignored while the transition runs, and while the menu is not at its full size.
  void MainMenuSettingsBtnAction();
  Routine FadeToSettings();
};

// Settings -> main menu.
class SettingsBackBtn : public Script {
 public:
  ScalingObjectController* mainMenuPanel = nullptr;
  ScalingObjectController* settingsPanel = nullptr;
  bool isClosing = false;

  std::vector<RequiredReference> RequiredReferences() const override;
  // Ignored while the transition runs.
  void SettingsBackBtnAction();
  Routine FadeToSettings();
};

}  // namespace vantrel
