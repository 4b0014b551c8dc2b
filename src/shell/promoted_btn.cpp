/*
 * Remembers where an advertisement leads when Offer() opens the menu, and goes there when the
 * button is pressed. A later offer replaces the remembered scene and mode.
 */
#include "shell/promoted_btn.h"

#include <utility>

#include "platform/engine/renderers.h"
#include "platform/engine/scene_object.h"
#include "shell/main_menu_btn.h"
#include "shell/menu_opener.h"

namespace vantrel {

std::vector<RequiredReference> PromotedBtn::RequiredReferences() const {
  return {{"menuOpener", menuOpener},
          {"mainMenuBtn", mainMenuBtn},
          {"promotedTxt", promotedTxt},
          {"offer", offer}};
}

void PromotedBtn::Offer(const std::string& name, std::string sceneName, GameMode gameMode) {
  if (menuOpener == nullptr || offer == nullptr) return;
  sceneName_ = std::move(sceneName);
  gameMode_ = gameMode;
  if (promotedTxt != nullptr) promotedTxt->text = "The advertisement leads to " + name;
  offer->SetActive(true);
  menuOpener->OpenMenuWrapper();
}

void PromotedBtn::PromotedBtnWrapper() {
  // The scene name stays empty until an offer is made, so an earlier press does nothing.
  if (mainMenuBtn == nullptr || sceneName_.empty()) return;
  mainMenuBtn->LeaveFor(sceneName_, gameMode_, true);
}

}  // namespace vantrel
