/*
 * Looks up objects at the top level of a scene. Each public function pairs one way of choosing the
 * scene, by name or by load index, with one way of matching: the first exact name or every partial
 * one. A scene that is not found travels on as nullptr and ends as nullptr or an empty list.
 */
#include "shell/root_object_finders.h"

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"

namespace vantrel::Util {
namespace {

const Scene* SceneNamed(const SceneManager& scenes, std::string_view sceneName) {
  return sceneName.empty() ? scenes.GetActiveScene() : scenes.GetSceneByName(sceneName);
}

GameObject* FirstNamed(const Scene* scene, std::string_view name) {
  if (scene == nullptr) return nullptr;
  for (const auto& root : scene->roots()) {
    // Children are not searched. The caller gets a bare pointer, good only while the scene keeps
    // the root.
    if (root->name() == name) return root.get();
  }
  return nullptr;
}

std::vector<GameObject*> AllContaining(const Scene* scene, std::string_view name) {
  std::vector<GameObject*> found;
  if (scene == nullptr) return found;
  for (const auto& root : scene->roots()) {
    // The match may sit anywhere and minds case: "Camera" fits "MainCamera" but not "maincamera".
    // An empty name fits every root.
    if (root->name().find(name) != std::string::npos) found.push_back(root.get());
  }
  return found;
}

}  // namespace

GameObject* FindRootObjectByName(const SceneManager& scenes, std::string_view name,
                                 std::string_view sceneName) {
  return FirstNamed(SceneNamed(scenes, sceneName), name);
}

GameObject* FindRootObjectByName_SceneIndex(const SceneManager& scenes, std::string_view name,
                                            int sceneIndex) {
  return FirstNamed(scenes.GetSceneAt(sceneIndex), name);
}

std::vector<GameObject*> FindRootObjectsByName_SceneIndex(const SceneManager& scenes,
                                                          std::string_view name, int sceneIndex) {
  return AllContaining(scenes.GetSceneAt(sceneIndex), name);
}

std::vector<GameObject*> FindRootObjectsByName(const SceneManager& scenes, std::string_view name,
                                               std::string_view sceneName) {
  return AllContaining(SceneNamed(scenes, sceneName), name);
}

}  // namespace vantrel::Util
