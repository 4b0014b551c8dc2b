/*
 * Lists the house advertisements and carries out a press on one. The first string of each entry
 * has a branch of the same spelling in OpenPromoted, so a new entry needs a new branch or its
 * press ends in a log line.
 */
#include "scenes/house_ads.h"

#include "platform/engine/button.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/log/log.h"
#include "scenes/game_scenes.h"
#include "shell/scene_load_manager.h"

namespace vantrel {
namespace {

// Searches depth first, an object before its children. An object with the right name but no Button
// gives null without a look below it, and the search goes on with its siblings.
Button* FindButton(const GameObject& object, const std::string& name) {
  if (object.name() == name) return object.GetComponent<Button>();
  for (const auto& child : object.children()) {
    if (Button* found = FindButton(*child, name)) return found;
  }
  return nullptr;
}

}  // namespace

std::vector<HouseAd> MakeHouseAds() {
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
  if (promoted == "TimeAttack") {
    loader->WrapLoadScene(kGameSceneName, GameMode::TimeAttack);
  } else if (promoted == "LimitedTurns") {
    loader->WrapLoadScene(kGameSceneName, GameMode::LimitedTurns);
  } else if (promoted == "Tutorial") {
    loader->WrapLoadScene(kGameSceneName, GameMode::Tutorial);
  } else if (promoted == "Store") {
    const Scene* active = scenes.GetActiveScene();
    // Outside the menu the press ends with the request to load it.
    if (active == nullptr || active->name() != kMenuSceneName) {
      loader->WrapLoadScene(kMenuSceneName, GameMode::None);
      return;
    }
    // In the menu the advertisement does what a press of the store button does.
    for (const auto& root : active->roots()) {
      if (Button* store = FindButton(*root, "StoreBtn")) {
        // Invoking onClick skips the pointer's own checks, so they are repeated here: a hidden or
        // disabled store button ignores the advertisement.
        if (store->isActiveAndEnabled() && store->interactable) store->onClick.Invoke();
        return;
      }
    }
  } else {
    LogInfo("A house advertisement promotes " + promoted + ", which this build cannot open");
  }
}

}  // namespace vantrel
