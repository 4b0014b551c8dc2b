/*
 * Takes scripts from creation through their first frame and per-frame calls to removal. Creation,
 * whichever entry point starts it, ends in CreateScript, which puts the script on both
 * pendingStart_ and frameScripts_. RunFirstFrames drains the first list and sets started_, without
 * which RunFrames passes a script over. Destruction has two steps: RequestDestroy quiets a subtree
 * and queues it, then FlushDestroyed hands the topmost queued objects to DestroyNow. The lists
 * hold raw pointers, so DestroyNow removes a subtree's entries before freeing it.
 */
#include "platform/engine/script_runner.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/script.h"

namespace vantrel {
namespace {

// A first-frame hook may create objects whose scripts want their first frame too; a chain
// longer than this is a script that creates objects forever.
constexpr int kMaxFirstFramePasses = 64;

// An object counts as inside itself; null is inside nothing.
bool IsInside(const SceneObject* object, const SceneObject& root) {
  for (const SceneObject* o = object; o != nullptr; o = o->parent()) {
    if (o == &root) return true;
  }
  return false;
}

// Where a script sits in the order of the scenes and their hierarchies: the scene's load
// index, the sibling index of each object from the root down, the component's index.
std::vector<int> HierarchyPosition(const Script& script, const SceneManager& scenes) {
  // Collected from the leaf upwards, then reversed. Component index 3 on an object with sibling
  // index 1, under a root with index 2 in scene 0, is gathered as 3, 1, 2, 0 and returned as {0,
  // 2, 1, 3}, so the scene decides first when two positions are compared.
  std::vector<int> position;
  const SceneObject& object = script.sceneObject();
  const auto& components = object.components();
  for (std::size_t i = 0; i < components.size(); ++i) {
    if (components[i].get() == &script) position.push_back(static_cast<int>(i));
  }
  for (const SceneObject* o = &object; o != nullptr; o = o->parent()) {
    position.push_back(o->GetSiblingIndex());
  }
  const auto& loaded = scenes.scenes();
  for (std::size_t i = 0; i < loaded.size(); ++i) {
    if (loaded[i].get() == &object.scene()) position.push_back(static_cast<int>(i));
  }
  std::reverse(position.begin(), position.end());
  return position;
}

}  // namespace

void ScriptRunner::CreateScene(Scene& scene) {
  // Roots can be added by creation hooks; index so the new ones are covered too.
  for (std::size_t i = 0; i < scene.roots().size(); ++i) CreateSubtree(*scene.roots()[i]);
}

void ScriptRunner::CreateScript(Script& script) {
  if (script.created_) return;
  // Set before the hook, so a walk over the same object started from inside OnCreate does not
  // create the script twice.
  script.created_ = true;
  frameScripts_.push_back(&script);
  frameOrderStale_ = true;
  script.OnCreate();
  // Queued after OnCreate, so scripts created during that hook stand ahead of this one in
  // pendingStart_.
  if (!script.queuedForStart_) {
    script.queuedForStart_ = true;
    pendingStart_.push_back(&script);
  }
}

// Indexing with a fresh size() lets hooks add components or children during the walk. An inactive
// object ends the descent; its scripts wait for a later walk, in which CreateScript skips those
// already created.
void ScriptRunner::CreateSubtree(SceneObject& object) {
  if (!object.ActiveInTree()) return;
  for (std::size_t i = 0; i < object.components().size(); ++i) {
    if (auto* script = dynamic_cast<Script*>(object.components()[i].get())) {
      CreateScript(*script);
    }
  }
  for (std::size_t i = 0; i < object.children().size(); ++i) CreateSubtree(*object.children()[i]);
}

void ScriptRunner::OnActivated(SceneObject& object) {
  if (object.scene().isBuilding() || buildDepth_ > 0) return;
  CreateSubtree(object);
}

// Passing false leaves the scripts' timers alone; destruction passes true.
void ScriptRunner::OnDeactivated(SceneObject& object) { StopRoutinesOf(object, false); }

void ScriptRunner::OnComponentAdded(Component& component) {
  auto* script = dynamic_cast<Script*>(&component);
  if (script == nullptr) return;
  SceneObject& object = component.sceneObject();
  if (object.scene().isBuilding() || buildDepth_ > 0 || !object.ActiveInTree()) return;
  CreateScript(*script);
}

void ScriptRunner::EndBuild(SceneObject& root) {
  --buildDepth_;
  // Builds nest through one counter: at depth 2 the inner EndBuild leaves 1 and creates nothing,
  // and the outer one reaches 0 and walks its root.
  if (buildDepth_ == 0 && !root.scene().isBuilding()) CreateSubtree(root);
}

void ScriptRunner::RequestDestroy(SceneObject& object) {
  StopRoutinesOf(object, true);
  ExpireLifetimes(object);
  destroyRequests_.push_back(&object);
}

void ScriptRunner::ExpireLifetimes(SceneObject& object) {
  object.lifetime_.reset();
  for (const auto& child : object.children()) ExpireLifetimes(*child);
}

void ScriptRunner::RunFirstFrames() {
  for (int pass = 0; pass < kMaxFirstFramePasses && !pendingStart_.empty(); ++pass) {
    std::vector<Script*> batch;
    // Hooks may append to pendingStart_ while the batch is being walked, so the batch is taken out
    // first. Say A is ready, B is disabled and A's hook creates C: the queue becomes {B, C}, the
    // next pass runs C, and the one after finds only B and stops.
    batch.swap(pendingStart_);
    std::vector<Script*> waiting;
    bool ranAny = false;
    for (Script* script : batch) {
      if (script->sceneObject().isDestroyed()) {
        script->queuedForStart_ = false;
        continue;
      }
      if (!script->isActiveAndEnabled()) {
        waiting.push_back(script);
        continue;
      }
      script->queuedForStart_ = false;
      script->started_ = true;
      ranAny = true;
      script->OnFirstFrame();
    }
    pendingStart_.insert(pendingStart_.begin(), waiting.begin(), waiting.end());
    // Without this, scripts that are merely disabled would use up all the passes.
    if (!ranAny) break;
  }
}

void ScriptRunner::SortFrameScripts() {
  frameOrderStale_ = false;
  std::vector<std::pair<std::vector<int>, Script*>> keyed;
  keyed.reserve(frameScripts_.size());
  for (Script* script : frameScripts_) {
    // Each key is built once here, since a comparator would climb the hierarchy again for every
    // comparison.
    keyed.emplace_back(HierarchyPosition(*script, engine_.scenes()), script);
  }
  std::sort(keyed.begin(), keyed.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < keyed.size(); ++i) frameScripts_[i] = keyed[i].second;
}

void ScriptRunner::RunFrames() {
  if (frameOrderStale_) SortFrameScripts();
  // The scripts due when the pass begins; hooks may disable or destroy scripts later in
  // the list, and memory stays valid until the flush, so asking again is safe.
  framePass_.clear();
  for (Script* script : frameScripts_) {
    if (script->started_ && script->isActiveAndEnabled()) framePass_.push_back(script);
  }
  bool emptyHooks = false;
  for (Script* script : framePass_) {
    // Asked again because an earlier hook in this pass may have switched the script off.
    if (!script->isActiveAndEnabled()) continue;
    script->OnFrame();
    emptyHooks = emptyHooks || script->frameHookEmpty_;
  }
  framePass_.clear();
  // Removal keeps the sorted order, so the list need not be marked stale. It is also final:
  // CreateScript, which fills the list, returns early for a script already created.
  if (emptyHooks) std::erase_if(frameScripts_, [](const Script* s) { return s->frameHookEmpty_; });
}

bool ScriptRunner::HasWorkNextFrame() const {
  if (!destroyRequests_.empty()) return true;
  const auto due = [](const Script* s) { return s->isActiveAndEnabled(); };
  // A disabled script waiting for its first frame does not count as work, or it would ask for
  // frames for as long as it stayed disabled.
  if (std::any_of(pendingStart_.begin(), pendingStart_.end(), due)) return true;
  return std::any_of(frameScripts_.begin(), frameScripts_.end(), [](const Script* s) {
    return s->started_ && s->isActiveAndEnabled() && s->WantsFrames();
  });
}

void ScriptRunner::StopRoutinesOf(SceneObject& object, bool cancelTimers) {
  for (const auto& component : object.components()) {
    if (auto* script = dynamic_cast<Script*>(component.get())) {
      engine_.StopOwnedBy(script, cancelTimers);
    }
  }
  for (const auto& child : object.children()) StopRoutinesOf(*child, cancelTimers);
}

void ScriptRunner::ForgetScripts(SceneObject& object) {
  // Climbs from each script through its object's parents, so it must run while those objects are
  // still alive.
  std::erase_if(pendingStart_, [&](Script* s) { return IsInside(&s->sceneObject(), object); });
  std::erase_if(frameScripts_, [&](Script* s) { return IsInside(&s->sceneObject(), object); });
}

void ScriptRunner::FlushDestroyed() {
  // Freeing an object can free routine frames whose locals ask for more; loop until done.
  while (!destroyRequests_.empty()) {
    std::vector<SceneObject*> requests;
    requests.swap(destroyRequests_);
    // Only the topmost of nested requests is freed; its children go with it.
    std::vector<SceneObject*> tops;
    // All the tops are picked before anything is freed, because the test reads the parent. If a
    // panel and its button were both requested, the button's parent is destroyed, so only the
    // panel is kept.
    for (SceneObject* object : requests) {
      const SceneObject* parent = object->parent();
      if (parent == nullptr || !parent->isDestroyed()) tops.push_back(object);
    }
    for (SceneObject* object : tops) DestroyNow(*object);
  }
}

void ScriptRunner::DestroyNow(SceneObject& object) {
  StopRoutinesOf(object, true);
  ExpireLifetimes(object);
  ForgetScripts(object);
  // Requests queued for objects inside this subtree would dangle once it is freed.
  std::erase_if(destroyRequests_, [&](SceneObject* o) { return IsInside(o, object); });
  // The listener runs before Detach, while the object is still whole and in its place.
  if (destroyListener_) destroyListener_(object);
  std::unique_ptr<SceneObject> owned = object.Detach();
  owned.reset();
}

}  // namespace vantrel
