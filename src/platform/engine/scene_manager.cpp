/*
 * Queues scene loads and unloads and carries them out in request order when ProcessPending runs. A
 * request shares its operation object with the caller, who reads the result there through isDone
 * and scene. Build and Unload do the work for both the queued and the immediate paths, keeping
 * scenes_ in load order and active_ either null or pointing into that list. Tag searches walk the
 * same list.
 */
#include "platform/engine/scene_manager.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/log/log.h"

namespace vantrel {
namespace {

// The operation is already done when returned, so a caller that waits on isDone does not wait
// forever after a failure.
std::shared_ptr<const SceneOperation> Failed(std::string error) {
  LogError(error);
  auto op = std::make_shared<SceneOperation>();
  op->isDone = true;
  op->error = std::move(error);
  return op;
}

// The active objects with the tag at or below an object active in the tree, depth first; with
// `firstOnly`, the search ends at the first one.
void CollectWithTag(SceneObject& object, std::string_view tag, std::vector<SceneObject*>& out,
                    bool firstOnly) {
  if (object.HasTag(tag)) {
    out.push_back(&object);
    if (firstOnly) return;
  }
  for (const auto& child : object.children()) {
    if (!child->ActiveBelowActiveParent()) continue;
    CollectWithTag(*child, tag, out, firstOnly);
    // This test needs out to start empty, as FindWithTag passes it: a non-empty out then means
    // that the child's subtree held a match.
    if (firstOnly && !out.empty()) return;
  }
}

}  // namespace

SceneManager::SceneManager(Engine& engine) : engine_(engine) {}

SceneManager::~SceneManager() = default;

void SceneManager::Register(std::string name, SceneBuilder builder) {
  builders_[std::move(name)] = std::move(builder);
}

bool SceneManager::IsRegistered(std::string_view name) const {
  return builders_.find(name) != builders_.end();
}

std::shared_ptr<const SceneOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  if (!IsRegistered(name)) return Failed("LoadSceneAsync: no scene named \"" + name + "\"");
  auto op = std::make_shared<SceneOperation>();
  pending_.push_back(Request{true, name, nullptr, op});
  return op;
}

std::shared_ptr<const SceneOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
  for (const auto& scene : scenes_) {
    if (scene->name() == name && !scene->unloadRequested_) return UnloadSceneAsync(*scene);
  }
  return Failed("UnloadSceneAsync: no loaded scene named \"" + name + "\"");
}

std::shared_ptr<const SceneOperation> SceneManager::UnloadSceneAsync(Scene& scene) {
  if (!scene.loaded_ || scene.unloadRequested_) {
    return Failed("UnloadSceneAsync: scene \"" + scene.name() + "\" is not loaded");
  }
  // Set at once although the scene goes later, so that a second request by name picks the next
  // instance: with handles 1 and 2 loaded under one name, two calls in a row take 1, then 2.
  scene.unloadRequested_ = true;
  auto op = std::make_shared<SceneOperation>();
  op->scene = &scene;
  pending_.push_back(Request{false, scene.name(), &scene, op});
  return op;
}

Scene* SceneManager::LoadSceneNow(const std::string& name) {
  if (!IsRegistered(name)) {
    LogError("LoadSceneNow: no scene named \"" + name + "\"");
    return nullptr;
  }
  return Build(name);
}

Scene* SceneManager::Build(const std::string& name) {
  scenes_.push_back(std::make_unique<Scene>(engine_, name, nextHandle_++));
  Scene& scene = *scenes_.back();
  scene.building_ = true;
  builders_.find(name)->second(scene);
  scene.building_ = false;
  scene.loaded_ = true;
  // The scene is marked loaded and an active scene is chosen before the runner creates the
  // scripts, so creation hooks already find both in place.
  if (active_ == nullptr) active_ = &scene;
  engine_.runner().CreateScene(scene);
  return &scene;
}

void SceneManager::Unload(Scene& scene) {
  scene.loaded_ = false;
  while (!scene.roots_.empty()) engine_.runner().DestroyNow(*scene.roots_.back());
  auto it = std::find_if(scenes_.begin(), scenes_.end(),
                         [&](const auto& s) { return s.get() == &scene; });
  // Ownership leaves the list before the erase, so the Scene lives until this function returns.
  std::unique_ptr<Scene> owned = std::move(*it);
  scenes_.erase(it);
  if (active_ == &scene) active_ = scenes_.empty() ? nullptr : scenes_.front().get();
}

void SceneManager::ProcessPending() {
  std::vector<Request> requests;
  // Emptying pending_ first means that a request made by a builder or script during this pass
  // waits for the next call instead of growing the list being walked.
  requests.swap(pending_);
  for (Request& request : requests) {
    if (request.load) {
      request.operation->scene = Build(request.name);
    } else {
      Unload(*request.scene);
      request.operation->scene = nullptr;
    }
    request.operation->isDone = true;
  }
  engine_.runner().FlushDestroyed();
}

void SceneManager::UnloadAll() {
  pending_.clear();
  while (!scenes_.empty()) Unload(*scenes_.back());
}

Scene* SceneManager::GetSceneAt(int index) const {
  if (index < 0 || index >= sceneCount()) return nullptr;
  return scenes_[static_cast<std::size_t>(index)].get();
}

Scene* SceneManager::GetSceneByName(std::string_view name) const {
  for (const auto& scene : scenes_) {
    if (scene->name() == name) return scene.get();
  }
  return nullptr;
}

bool SceneManager::SetActiveScene(Scene* scene) {
  // Compares addresses only, so a null pointer or one not in scenes_ is refused before it is
  // dereferenced.
  const bool known =
      std::any_of(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == scene; });
  if (!known || !scene->loaded_) return false;
  active_ = scene;
  return true;
}

SceneObject* SceneManager::FindWithTag(std::string_view tag) const {
  std::vector<SceneObject*> found;
  for (const auto& scene : scenes_) {
    for (const auto& root : scene->roots()) {
      // CollectWithTag does not check the object it is given, only the children below it, so the
      // root is checked here.
      if (!root->ActiveInTree()) continue;
      CollectWithTag(*root, tag, found, true);
      if (!found.empty()) return found.front();
    }
  }
  return nullptr;
}

std::vector<SceneObject*> SceneManager::FindSceneObjectsWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  for (const auto& scene : scenes_) {
    for (const auto& root : scene->roots()) {
      if (root->ActiveInTree()) CollectWithTag(*root, tag, out, false);
    }
  }
  return out;
}

}  // namespace vantrel
