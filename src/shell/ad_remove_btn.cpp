/*
 * Deactivates its object at creation if AdRemove::Get() is already true then.
 */
#include "shell/ad_remove_btn.h"

#include "economy/ad_remove.h"
#include "platform/engine/scene_object.h"

namespace vantrel {

void AdRemoveBtn::OnCreate() {
  if (AdRemove::Get()) sceneObject().SetActive(false);
}

}  // namespace vantrel
