/*
 * Lists the house advertisements and acts on a press of one. OpenPromoted turns the pressed key
 * into a target: a scene, a mode and the name to show. The target then either goes to the running
 * game's menu as an offer or straight to the scene loader. The store pressed in the main menu has
 * no target and clicks the store button instead.
 */
#include "scenes/house_ads.h"

#include <optional>

#include "modes/game_mode_manager.h"
#include "platform/engine/button.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/scene_object.h"
#include "platform/log/log.h"
#include "scenes/game_scene_view.h"
#include "scenes/game_scenes.h"
#include "shell/menu_opener.h"
#include "shell/promoted_btn.h"
#include "shell/scene_load_manager.h"

namespace vantrel {
namespace {

// Searches depth first, the object itself before its children. A matching name without a Button
// yields null, and the search goes on among its siblings.
Button* FindButton(const SceneObject& object, const std::string& name) {
  if (object.name() == name) return object.GetComponent<Button>();
  for (const auto& child : object.children()) {
    if (Button* found = FindButton(*child, name)) return found;
  }
  return nullptr;
}

}  // namespace

std::vector<HouseAd> MakeHouseAds() {
  // The first string of each entry must match a key compared in OpenPromoted, or the press is only
  // logged.
  return {
      {"TimeAttack", "Time Attack", "Beat the clock: 120 seconds", {196, 62, 40, 255}},
      {"LimitedTurns", "Limited Turns", "20 moves: make each one count", {36, 116, 196, 255}},
      {"Tutorial", "New here?", "Every move, shown step by step", {38, 140, 88, 255}},
      {"Store", "Power-ups", "Bombs and more in the store", {150, 64, 170, 255}},
  };
}

void OpenPromoted(const SceneManager& scenes, const std::string& promoted) {
  SceneLoadManager* loader = SceneLoadManager::Find(scenes);
  if (loader == nullptr) return;
  const Scene* active = scenes.GetActiveScene();
  const bool inMenu = active != nullptr && active->name() == kMenuSceneName;
  struct Target {
    const char* name;
    const char* scene;
    GameMode mode;
  };
  std::optional<Target> target;
  if (promoted == "TimeAttack") {
    target = Target{"Time Attack", kGameSceneName, GameMode::TimeAttack};
  } else if (promoted == "LimitedTurns") {
    target = Target{"Limited Turns", kGameSceneName, GameMode::LimitedTurns};
  } else if (promoted == "Tutorial") {
    target = Target{"the Tutorial", kGameSceneName, GameMode::Tutorial};
  } else if (promoted == "Store") {
    // The store is in the main menu, which a game's advertisement goes back to.
    if (!inMenu) target = Target{"the Store", kMenuSceneName, GameMode::None};
  } else {
    LogInfo("A house advertisement promotes " + promoted + ", which this build cannot open");
    return;
  }
  // Only the store pressed in the main menu leaves the target empty, so the active scene is not
  // null here.
  if (!target) {
    // In the menu the store's advertisement does what a press of the store button does.
    for (const auto& root : active->roots()) {
      if (Button* store = FindButton(*root, "StoreBtn")) {
        // A disabled button still ends the search, and the press does nothing.
        if (store->isActiveAndEnabled() && store->interactable) store->onClick.Invoke();
        return;
      }
    }
    return;
  }
  // A game that still runs is not left behind the player's back: its menu opens, paused,
  // and offers to go there.
  if (const auto game = FindGameScene(scenes); game && !TrackerGameOver(game->modes)) {
    // A menu already leaving drops the press.
    if (game->menu->leaving) return;
    PromotedBtn* offer = game->menu->promotedOffer != nullptr
                             ? game->menu->promotedOffer->GetComponentInChildren<PromotedBtn>(true)
                             : nullptr;
    // Without an offer button nothing opens, and the running game stays.
    if (offer != nullptr) offer->Offer(target->name, target->scene, target->mode);
    return;
  }
  // Reached when no complete game scene is active or its game is over: "LimitedTurns" pressed in
  // the main menu loads the game scene in that mode.
  loader->WrapLoadScene(target->scene, target->mode, true);
}

}  // namespace vantrel
