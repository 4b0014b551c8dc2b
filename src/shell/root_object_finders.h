#pragma once

#include <string_view>
#include <vector>

namespace vantrel {

class SceneObject;
class SceneManager;

// The root-object finders of the game's static helpers. A root object is one at the top of a
// scene's hierarchy. A scene named by text is the earliest loaded instance of that name, the
// active scene when the name is empty; a scene index counts in load order (0 is the start
// scene). Unknown scenes give nothing.
namespace Util {

// The first root object named exactly `name`, or nullptr.
SceneObject* FindRootObjectByName(const SceneManager& scenes, std::string_view name,
                                  std::string_view sceneName);
SceneObject* FindRootObjectByName_SceneIndex(const SceneManager& scenes, std::string_view name,
                                             int sceneIndex);
// Every root object whose name contains `name`, in hierarchy order.
std::vector<SceneObject*> FindRootObjectsByName_SceneIndex(const SceneManager& scenes,
                                                           std::string_view name, int sceneIndex);
std::vector<SceneObject*> FindRootObjectsByName(const SceneManager& scenes, std::string_view name,
                                                std::string_view sceneName);

}  // namespace Util
}  // namespace vantrel
