#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/scene.h"

namespace vantrel {

class Engine;

// Scene data: a function that creates a scene's objects, components and references.
using SceneBuilder = std::function<void(Scene&)>;

// The state of a load or unload that completes on a later frame.
struct SceneOperation {
  bool isDone = false;
  // Empty on success; a failed operation is done at once and names the reason.
  std::string error;
  // The scene loaded or unloaded; nullptr when failed, and after an unload completes.
  Scene* scene = nullptr;
};

// Loaded scenes in load order (index 0 is the first loaded), one of them active. Loads and
// unloads requested during a frame are carried out at the start of the next frame, right
// after the clock advances: a new scene's scripts are created then, and get their first
// frame in that same frame.
class SceneManager {
 public:
  explicit SceneManager(Engine& engine);
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;
  ~SceneManager();

  void Register(std::string name, SceneBuilder builder);
  bool IsRegistered(std::string_view name) const;

  std::shared_ptr<const SceneOperation> LoadSceneAsync(const std::string& name);
  // Unloads the earliest loaded instance of that name that is not already being
  // unloaded, so that after a restart the previous instance goes, not the new one.
  std::shared_ptr<const SceneOperation> UnloadSceneAsync(const std::string& name);
  std::shared_ptr<const SceneOperation> UnloadSceneAsync(Scene& scene);
  // Builds a scene at once (start-up and tests); nullptr for an unknown name.
  Scene* LoadSceneNow(const std::string& name);

  int sceneCount() const { return static_cast<int>(scenes_.size()); }
  // nullptr when index is out of range.
  Scene* GetSceneAt(int index) const;
  // The earliest loaded instance of that name, or nullptr.
  Scene* GetSceneByName(std::string_view name) const;
  Scene* GetActiveScene() const { return active_; }
  // False (and nothing changes) for a scene that is not loaded.
  bool SetActiveScene(Scene* scene);

  // Active objects with the tag, over all loaded scenes in load and hierarchy order.
  SceneObject* FindWithTag(std::string_view tag) const;
  std::vector<SceneObject*> FindSceneObjectsWithTag(std::string_view tag) const;

  // Carries out the loads and unloads requested so far. Called by the frame loop.
  void ProcessPending();
  bool hasPending() const { return !pending_.empty(); }
  // Unloads everything at once (shutdown).
  void UnloadAll();

  const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }

 private:
  struct Request {
    bool load = true;
    std::string name;
    Scene* scene = nullptr;
    std::shared_ptr<SceneOperation> operation;
  };
  Scene* Build(const std::string& name);
  void Unload(Scene& scene);

  Engine& engine_;
  std::map<std::string, SceneBuilder, std::less<>> builders_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::vector<Request> pending_;
  Scene* active_ = nullptr;
  int nextHandle_ = 1;
};

}  // namespace vantrel
