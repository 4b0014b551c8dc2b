#include "scenes/house_ads.h"

#include "platform/engine/scene_manager.h"
#include "platform/log/log.h"
#include "scenes/game_scenes.h"
#include "shell/scene_load_manager.h"

namespace vantrel {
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
  } else if (promoted == "Store" && scenes.IsRegistered(kMenuSceneName)) {
    loader->WrapLoadScene(kMenuSceneName, GameMode::None);
  } else {
    LogInfo("A house advertisement promotes " + promoted + ", which this build cannot open");
  }
}

}  // namespace vantrel
