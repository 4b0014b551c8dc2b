/*
 * Switches between the main menu panel and the store panel by shrinking one fully before the other
 * grows; both buttons go through CanSwitch and share one routine.
 */
#include "shell/store_opener.h"

#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/services/analytics_client.h"
#include "shell/scaling_object_controller.h"

namespace vantrel {

std::vector<RequiredReference> StoreOpener::RequiredReferences() const {
  return {{"mainMenuPanel", mainMenuPanel}, {"storePanel", storePanel}};
}

void StoreOpener::OpenStore() {
  if (!CanSwitch(mainMenuPanel)) return;
  StartRoutine(SwitchPanels(mainMenuPanel, storePanel));
  if (analytics != nullptr) analytics->Send(DesignEvent{"Button:Store:Open"});
}

void StoreOpener::CloseStore() {
  if (!CanSwitch(storePanel)) return;
  StartRoutine(SwitchPanels(storePanel, mainMenuPanel));
}

bool StoreOpener::CanSwitch(const ScalingObjectController* panelToHide) const {
  // The panel to hide is one of the two members, so testing both pointers first also covers the
  // call on it.
  return mainMenuPanel != nullptr && storePanel != nullptr && panelToHide->IsFullyShown();
}

Routine StoreOpener::SwitchPanels(ScalingObjectController* panelToHide,
                                  ScalingObjectController* panelToShow) {
  co_await panelToHide->ScaleOut();
  panelToHide->sceneObject().SetActive(false);
  // The new panel must be active before its growing routine is started, since that routine runs on
  // the panel and not on this script.
  panelToShow->sceneObject().SetActive(true);
  engine().routines().Start(panelToShow->ScaleIn(), panelToShow);
}

}  // namespace vantrel
