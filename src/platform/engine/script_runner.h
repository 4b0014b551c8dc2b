#pragma once

#include <functional>
#include <vector>

namespace vantrel {

class Engine;
class SceneObject;
class Component;
class Scene;
class Script;

// Calls the scripts' hooks at the right moments and carries out destruction. Deactivating
// an object stops the routines of its scripts at once. Destroying one makes it inactive,
// stops its scripts' routines, cancels their timers and expires its lifetime (so linked
// tweens die) at once, but frees it only at FlushDestroyed, which the frame loop calls after
// every phase: a script may destroy any object (its own included) from any hook or routine
// while others still hold pointers to it for the rest of the phase.
class ScriptRunner {
 public:
  explicit ScriptRunner(Engine& engine) : engine_(engine) {}
  ScriptRunner(const ScriptRunner&) = delete;
  ScriptRunner& operator=(const ScriptRunner&) = delete;

  // Creation calls for a freshly built scene, in hierarchy order.
  void CreateScene(Scene& scene);
  // An object became active in the hierarchy (or was made inside a live scene).
  void OnActivated(SceneObject& object);
  // An object went inactive: the routines of its scripts stop.
  void OnDeactivated(SceneObject& object);
  void OnComponentAdded(Component& component);
  // An object moved in the hierarchy: the order of the per-frame hooks is found again.
  void OnHierarchyChanged() { frameOrderStale_ = true; }
  void RequestDestroy(SceneObject& object);
  // Between BeginBuild and EndBuild, scripts added to the object are not created yet;
  // EndBuild creates them all, so a builder can set fields before creation runs.
  void BeginBuild() { ++buildDepth_; }
  void EndBuild(SceneObject& root);

  // First-frame hooks of scripts that have not had one; scripts created by those hooks
  // get theirs in the same pass.
  void RunFirstFrames();
  void RunFrames();
  void FlushDestroyed();
  // Whether the next frame has work for the scripts: a first frame, a destruction, or a
  // per-frame hook that wants frames.
  bool HasWorkNextFrame() const;
  // Destroys a whole subtree at once (scene unload, shutdown); not for use from hooks.
  void DestroyNow(SceneObject& object);

  // Told about every object about to be freed, so that holders of raw pointers
  // (the input's press and drag targets) can let go.
  void SetDestroyListener(std::function<void(SceneObject&)> listener) {
    destroyListener_ = std::move(listener);
  }

 private:
  void CreateSubtree(SceneObject& object);
  void CreateScript(Script& script);
  void StopRoutinesOf(SceneObject& object, bool cancelTimers);
  void ExpireLifetimes(SceneObject& object);
  void ForgetScripts(SceneObject& object);
  void SortFrameScripts();

  Engine& engine_;
  std::vector<Script*> pendingStart_;
  // Created scripts not known to lack a per-frame hook, in hierarchy order once sorted.
  std::vector<Script*> frameScripts_;
  std::vector<Script*> framePass_;
  bool frameOrderStale_ = false;
  std::vector<SceneObject*> destroyRequests_;
  std::function<void(SceneObject&)> destroyListener_;
  int buildDepth_ = 0;
};

}  // namespace vantrel
