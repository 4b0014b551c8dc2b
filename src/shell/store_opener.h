#pragma once

#include "platform/engine/script.h"
#include "platform/routines/routine.h"

namespace vantrel {

class AnalyticsClient;
class ScalingObjectController;

// Swaps the main menu panel and the store panel. It sits on an object that stays active
// while the panels come and go, since hiding a panel stops the routines of its scripts.
class StoreOpener : public Script {
 public:
  ScalingObjectController* mainMenuPanel = nullptr;
  ScalingObjectController* storePanel = nullptr;
  // Receives "Button:Store:Open" (none is sent without one).
  AnalyticsClient* analytics = nullptr;

  std::vector<RequiredReference> RequiredReferences() const override;

  // Button actions. Each is taken only while the panel it hides stands settled in view, so
  // quick presses never start a switch over another one and one panel always ends up shown.
  void OpenStore();
  void CloseStore();

  Routine SwitchPanels(ScalingObjectController* panelToHide, ScalingObjectController* panelToShow);

 private:
  bool CanSwitch(const ScalingObjectController* panelToHide) const;
};

}  // namespace vantrel
