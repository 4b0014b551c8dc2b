/*
 * Changes from the info tab back to the store panel in one routine: the tab shrinks, the store
 * panel is activated and grows, and then the tab is deactivated. A press does nothing when either
 * panel is missing or the tab is not fully shown.
 */
#include "shell/close_store_info_btn.h"

#include "platform/engine/button.h"
#include "platform/engine/scene_object.h"
#include "platform/log/log.h"
#include "shell/scaling_object_controller.h"

namespace vantrel {

void CloseStoreInfoBtn::OnCreate() {
  button_ = sceneObject().GetComponent<Button>();
  if (button_ == nullptr) {
    LogWarning("The store's info tab has a close script without a button");
    return;
  }
  button_->onClick.AddListener([this] { ReturnToStore(); });
}

std::vector<RequiredReference> CloseStoreInfoBtn::RequiredReferences() const {
  return {{"StorePanel", StorePanel}, {"InfoTab", InfoTab}, {"button", button_}};
}

void CloseStoreInfoBtn::ReturnToStore() {
  if (StorePanel == nullptr || InfoTab == nullptr || !InfoTab->IsFullyShown()) return;
  StartRoutine(FadeToStore());
}

Routine CloseStoreInfoBtn::FadeToStore() {
  co_await InfoTab->ScaleOut();
  // Activated before it grows, so that the growth can be seen.
  StorePanel->sceneObject().SetActive(true);
  co_await StorePanel->ScaleIn();
  // Last: this button sits on the info tab, and its routines stop with it.
  InfoTab->sceneObject().SetActive(false);
}

}  // namespace vantrel
