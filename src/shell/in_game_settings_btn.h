#pragma once

#include "platform/engine/script.h"
#include "platform/routines/routine.h"

namespace vantrel {

class MenuOpener;
class ScalingObjectController;

// Menu -> settings inside the in-game menu. The menu stays open while its settings show.
class InGameSettingsBtn : public Script {
 public:
  MenuOpener* menuOpener = nullptr;
  ScalingObjectController* settingsPanel = nullptr;
  bool isOpening = false;

  std::vector<RequiredReference> RequiredReferences() const override;

  // Ignored while the transition runs and while the menu opens or closes.
  void InGameSettingsBtnAction();
  Routine FadeToSettings();
};

// Settings -> menu inside the in-game menu.
class InGameSettingsBackBtn : public Script {
 public:
  MenuOpener* menuOpener = nullptr;
  ScalingObjectController* settingsPanel = nullptr;
  bool isClosing = false;

  std::vector<RequiredReference> RequiredReferences() const override;

  // Ignored while the transition runs and while the menu opens or closes.
  void InGameSettingsBackBtnAction();
  Routine FadeToMenu();
};

}  // namespace vantrel
