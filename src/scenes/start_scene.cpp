#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "scenes/game_scenes.h"
#include "shell/scene_load_manager.h"

namespace vantrel {

void BuildStartScene(Scene& scene, const GameScenesSetup& setup) {
  GameObject* loaderObject = scene.CreateObject("SceneLoadManager");
  loaderObject->SetTag(SceneLoadManager::TAG);
  auto* loader = loaderObject->AddComponent<SceneLoadManager>();
  loader->firstScene = kGameSceneName;
  loader->firstGameMode = setup.firstGameMode;
  loader->analytics = setup.analytics;
  loader->gameServices = setup.gameServices;
}

}  // namespace vantrel
