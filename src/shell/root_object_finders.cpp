/*
 * Finds root objects by joining two steps: choose a scene by name or index, then search its roots
 * by exact name or by part of a name. A scene that comes out as null ends in nullptr or an empty
 * list.
 */
#include "shell/root_object_finders.h"

#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/scene_object.h"

namespace vantrel::Util {
namespace {

const Scene* SceneNamed(const SceneManager& scenes, std::string_view sceneName) {
  return sceneName.empty() ? scenes.GetActiveScene() : scenes.GetSceneByName(sceneName);
}

// Among roots of the same name the first in the list wins. The pointer is borrowed from the
// scene's root list.
SceneObject* FirstNamed(const Scene* scene, std::string_view name) {
  if (scene == nullptr) return nullptr;
  for (const auto& root : scene->roots()) {
    if (root->name() == name) return root.get();
  }
  return nullptr;
}

std::vector<SceneObject*> AllContaining(const Scene* scene, std::string_view name) {
  std::vector<SceneObject*> found;
  if (scene == nullptr) return found;
  for (const auto& root : scene->roots()) {
    // A case-sensitive match on any part of the name: "Camera" finds "Main Camera" and "UICamera",
    // and an empty name finds every root. The active flag is not looked at, so callers can find
    // objects in order to switch them on.
    if (root->name().find(name) != std::string::npos) found.push_back(root.get());
  }
  return found;
}

}  // namespace

SceneObject* FindRootObjectByName(const SceneManager& scenes, std::string_view name,
                                  std::string_view sceneName) {
  return FirstNamed(SceneNamed(scenes, sceneName), name);
}

SceneObject* FindRootObjectByName_SceneIndex(const SceneManager& scenes, std::string_view name,
                                             int sceneIndex) {
  return FirstNamed(scenes.GetSceneAt(sceneIndex), name);
}

std::vector<SceneObject*> FindRootObjectsByName_SceneIndex(const SceneManager& scenes,
                                                           std::string_view name, int sceneIndex) {
  return AllContaining(scenes.GetSceneAt(sceneIndex), name);
}

std::vector<SceneObject*> FindRootObjectsByName(const SceneManager& scenes, std::string_view name,
                                                std::string_view sceneName) {
  return AllContaining(SceneNamed(scenes, sceneName), name);
}

}  // namespace vantrel::Util
