#include "shell/ad_remove_btn.h"

#include "economy/ad_remove.h"
#include "platform/engine/game_object.h"

namespace vantrel {

void AdRemoveBtn::OnCreate() {
  if (AdRemove::Get()) gameObject().SetActive(false);
}

}  // namespace vantrel
