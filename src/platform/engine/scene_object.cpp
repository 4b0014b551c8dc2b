/*
 * Keeps the object tree: an object is owned by its parent's children_ or, without a parent, by its
 * scene's roots_, and moves between such lists as a unique_ptr. Whether it is active or destroyed
 * in the tree is not cached but found by walking up the parents. Changes to the tree are reported
 * to the draw pass, and changes in effective activity to the runner. Destroy only marks the object
 * and leaves its removal to the runner.
 */
#include "platform/engine/scene_object.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/log/log.h"

namespace vantrel {

Transform& Component::transform() const { return sceneObject_->transform(); }
Engine& Component::engine() const { return sceneObject_->engine(); }

bool Behaviour::isActiveAndEnabled() const { return enabled_ && sceneObject().ActiveInTree(); }

SceneObject::SceneObject(Scene& scene, std::string name)
    : scene_(&scene),
      name_(std::move(name)),
      transform_(*this),
      lifetime_(std::make_shared<char>(0)) {}

// Components are taken out of the registry while they still exist; components_ frees them only
// after this body.
SceneObject::~SceneObject() {
  ComponentRegistry& registry = engine().registry();
  for (const auto& component : components_) registry.Remove(*component);
}

Engine& SceneObject::engine() const { return scene_->engine(); }

bool SceneObject::ActiveInTree() const {
  for (const SceneObject* o = this; o != nullptr; o = o->parent_) {
    if (!o->activeSelf_ || o->destroyRequested_) return false;
  }
  return true;
}

bool SceneObject::isDestroyed() const {
  for (const SceneObject* o = this; o != nullptr; o = o->parent_) {
    if (o->destroyRequested_) return true;
  }
  return false;
}

void SceneObject::SetActive(bool active) {
  if (active == activeSelf_) return;
  const bool parentActive = parent_ == nullptr || parent_->ActiveInTree();
  activeSelf_ = active;
  engine().drawPass().NoteHierarchyChange();
  // Under an inactive parent the object is inactive in the tree whichever way activeSelf_ goes, so
  // the runner has nothing to do.
  if (!parentActive || isDestroyed()) return;
  if (active) {
    engine().runner().OnActivated(*this);
  } else {
    engine().runner().OnDeactivated(*this);
  }
}

SceneObject* SceneObject::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<std::size_t>(index)].get();
}

int SceneObject::GetSiblingIndex() const {
  const auto& list = parent_ != nullptr ? parent_->children_ : scene_->roots_;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == this) return static_cast<int>(i);
  }
  return -1;
}

SceneObject* SceneObject::CreateChild(std::string name) {
  auto child = std::make_unique<SceneObject>(*scene_, std::move(name));
  SceneObject* raw = child.get();
  raw->parent_ = this;
  children_.push_back(std::move(child));
  engine().drawPass().NoteHierarchyChange();
  return raw;
}

std::unique_ptr<SceneObject> SceneObject::Detach() {
  auto& list = parent_ != nullptr ? parent_->children_ : scene_->roots_;
  auto it =
      std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
  // The pointer must leave the list before the erase, which would otherwise delete this object
  // inside its own method.
  std::unique_ptr<SceneObject> self = std::move(*it);
  list.erase(it);
  parent_ = nullptr;
  return self;
}

void SceneObject::SetSceneRecursive(Scene& scene) {
  scene_ = &scene;
  for (auto& child : children_) child->SetSceneRecursive(scene);
}

void SceneObject::SetParent(SceneObject* newParent, bool keepWorldPosition) {
  if (newParent == parent_) return;
  // Its routines are stopped and its tweens dead already; it cannot be brought back.
  if (isDestroyed()) {
    LogError("SetParent: \"" + name_ + "\" is being destroyed");
    return;
  }
  // Meeting this object on the way up would mean a cycle. With A above B above C, A.SetParent(C)
  // visits C, B and A and is refused; newParent equal to this is refused on the first step.
  for (const SceneObject* o = newParent; o != nullptr; o = o->parent_) {
    if (o == this) {
      LogError("SetParent: \"" + name_ + "\" cannot be placed under its own descendant");
      return;
    }
  }
  // World position and activity both depend on the parent, so they are read before the object is
  // detached.
  const Vector3 world = transform_.position();
  const bool wasActive = ActiveInTree();
  std::unique_ptr<SceneObject> self = Detach();
  if (newParent != nullptr) {
    // A new parent may belong to another scene, so the whole subtree takes over its scene; a move
    // to the root keeps the current one.
    SetSceneRecursive(*newParent->scene_);
    parent_ = newParent;
    newParent->children_.push_back(std::move(self));
  } else {
    scene_->roots_.push_back(std::move(self));
  }
  if (keepWorldPosition) transform_.SetPosition(world);
  engine().runner().OnHierarchyChanged();
  engine().drawPass().NoteHierarchyChange();
  const bool nowActive = ActiveInTree();
  if (nowActive && !wasActive) engine().runner().OnActivated(*this);
  if (!nowActive && wasActive) engine().runner().OnDeactivated(*this);
}

void SceneObject::Destroy() {
  // An object under an ancestor that is being destroyed counts as destroyed too, so it gets no
  // request of its own.
  if (isDestroyed()) return;
  destroyRequested_ = true;
  engine().drawPass().NoteHierarchyChange();
  engine().runner().RequestDestroy(*this);
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
  // Set first, because the component's engine() and transform() go through sceneObject_.
  component->sceneObject_ = this;
  Component& raw = *component;
  components_.push_back(std::move(component));
  engine().registry().Add(raw);
  engine().runner().OnComponentAdded(raw);
}

}  // namespace vantrel
