#pragma once

#include <string_view>
#include <vector>

namespace vantrel {

class GameObject;
class SceneManager;

// The root-object finders of the game's static helpers. A root object is one at the top of a
// scene's hierarchy. A scene named by text is the earliest loaded instance of that name, the
// active scene when the name is empty; a scene index counts in load order (0 is the start
// scene). Unknown scenes give nothing.
namespace Util {

// The first root object named exactly `name`, or nullptr.
GameObject* FindRootObjectByName(const SceneManager& scenes, std::string_view name,
                                 std::string_view sceneName);
GameObject* FindRootObjectByName_SceneIndex(const SceneManager& scenes, std::string_view name,
                                            int sceneIndex);
// Every root object whose name contains `name`, in hierarchy order.
std::vector<GameObject*> FindRootObjectsByName_SceneIndex(const SceneManager& scenes,
                                                          std::string_view name, int sceneIndex);
std::vector<GameObject*> FindRootObjectsByName(const SceneManager& scenes, std::string_view name,
                                               std::string_view sceneName);

}  // namespace Util
}  // namespace vantrel
