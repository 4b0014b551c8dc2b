/*
 * Appends root objects to a scene, which owns them, and lists those that are not being destroyed.
 */
#include "platform/engine/scene.h"

#include "platform/engine/engine.h"

namespace vantrel {

Scene::Scene(Engine& engine, std::string name, int handle)
    : engine_(engine), name_(std::move(name)), handle_(handle) {}

Scene::~Scene() = default;

SceneObject* Scene::CreateObject(std::string name) {
  roots_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
  engine_.drawPass().NoteHierarchyChange();
  return roots_.back().get();
}

std::vector<SceneObject*> Scene::GetRootSceneObjects() const {
  std::vector<SceneObject*> out;
  out.reserve(roots_.size());
  for (const auto& root : roots_) {
    // A root marked for destruction can still be in roots_, so this list may be shorter than
    // rootCount().
    if (!root->isDestroyed()) out.push_back(root.get());
  }
  return out;
}

}  // namespace vantrel
