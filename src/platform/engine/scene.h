#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/scene_object.h"

namespace vantrel {

class Engine;

// One loaded instance of a scene: its root objects in hierarchy order. Two instances of
// the same scene name can be loaded at once (a restart loads the new game beside the old
// one); handle() tells them apart.
class Scene {
 public:
  Scene(Engine& engine, std::string name, int handle);
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  const std::string& name() const { return name_; }
  int handle() const { return handle_; }
  // True from the end of its build until its unload is carried out.
  bool isLoaded() const { return loaded_; }

  // A new root object, last in hierarchy order.
  SceneObject* CreateObject(std::string name);
  std::vector<SceneObject*> GetRootSceneObjects() const;
  int rootCount() const { return static_cast<int>(roots_.size()); }
  const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }

  Engine& engine() const { return engine_; }
  // True while the scene's builder runs: creation calls wait for the whole scene.
  bool isBuilding() const { return building_; }

 private:
  friend class SceneObject;
  friend class SceneManager;

  Engine& engine_;
  std::string name_;
  int handle_;
  bool loaded_ = false;
  bool building_ = false;
  bool unloadRequested_ = false;
  std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace vantrel
