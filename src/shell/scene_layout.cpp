/*
 * Passes a frame to the scene's layout rule, if one is set, and finds the layout of the newest
 * scene by its last index. The shape is recorded first, so the rule can already read it.
 */
#include "shell/scene_layout.h"

#include "platform/engine/scene_manager.h"
#include "platform/engine/scene_object.h"
#include "shell/root_object_finders.h"

namespace vantrel {

void SceneLayout::Arrange(const LayoutFrame& frame) {
  shape_ = frame.shape;
  if (arrange) arrange(frame);
}

SceneLayout* SceneLayout::InNewestScene(const SceneManager& scenes) {
  SceneObject* holder =
      Util::FindRootObjectByName_SceneIndex(scenes, kName, scenes.sceneCount() - 1);
  return holder != nullptr ? holder->GetComponent<SceneLayout>() : nullptr;
}

}  // namespace vantrel
