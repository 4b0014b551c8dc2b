/*
 * Keeps the object tree and the engine's view of it in step. Each object is owned by its parent's
 * children_ or, for a root, by the scene's roots_, while parent_ is a plain back pointer. Changes
 * to the tree or to activity are made first and reported to the draw pass and the script runner
 * afterwards, so those see the new state. Destroy only marks the object and leaves the rest to the
 * runner.
 */
#include "platform/engine/game_object.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/log/log.h"

namespace vantrel {

// Valid only once Attach has set gameObject_, so a component's constructor cannot use these two.
Transform& Component::transform() const { return gameObject_->transform(); }
Engine& Component::engine() const { return gameObject_->engine(); }

bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject().activeInHierarchy(); }

// The shared char carries no data. It exists for its reference count, which lets the weak pointers
// from lifetime() expire with the object.
GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene),
      name_(std::move(name)),
      transform_(*this),
      lifetime_(std::make_shared<char>(0)) {}

GameObject::~GameObject() {
  ComponentRegistry& registry = engine().registry();
  // Runs in the destructor body because the components are still alive here; they are freed with
  // the members afterwards.
  for (const auto& component : components_) registry.Remove(*component);
}

Engine& GameObject::engine() const { return scene_->engine(); }

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o != nullptr; o = o->parent_) {
    if (!o->activeSelf_ || o->destroyRequested_) return false;
  }
  return true;
}

bool GameObject::isDestroyed() const {
  for (const GameObject* o = this; o != nullptr; o = o->parent_) {
    if (o->destroyRequested_) return true;
  }
  return false;
}

void GameObject::SetActive(bool active) {
  if (active == activeSelf_) return;
  // The runner hears only of changes in effective activity. Under an inactive parent the flag
  // flips and the draw pass is told, but no script changes state.
  const bool parentActive = parent_ == nullptr || parent_->activeInHierarchy();
  activeSelf_ = active;
  engine().drawPass().NoteHierarchyChange();
  if (!parentActive || isDestroyed()) return;
  if (active) {
    engine().runner().OnActivated(*this);
  } else {
    engine().runner().OnDeactivated(*this);
  }
}

GameObject* GameObject::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<std::size_t>(index)].get();
}

// Linear search among the siblings, or among the scene's roots for an object without a parent. It
// gives -1 while the object is in no list, as between Detach and reinsertion in SetParent.
int GameObject::GetSiblingIndex() const {
  const auto& list = parent_ != nullptr ? parent_->children_ : scene_->roots_;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == this) return static_cast<int>(i);
  }
  return -1;
}

GameObject* GameObject::CreateChild(std::string name) {
  auto child = std::make_unique<GameObject>(*scene_, std::move(name));
  GameObject* raw = child.get();
  raw->parent_ = this;
  children_.push_back(std::move(child));
  engine().drawPass().NoteHierarchyChange();
  return raw;
}

// The object must be in the list that parent_ selects. The caller has to keep the result, since
// dropping it deletes the object.
std::unique_ptr<GameObject> GameObject::Detach() {
  auto& list = parent_ != nullptr ? parent_->children_ : scene_->roots_;
  auto it =
      std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
  // Ownership is taken out before the erase, which would otherwise delete this object in the
  // middle of its own method.
  std::unique_ptr<GameObject> self = std::move(*it);
  list.erase(it);
  parent_ = nullptr;
  return self;
}

void GameObject::SetSceneRecursive(Scene& scene) {
  scene_ = &scene;
  for (auto& child : children_) child->SetSceneRecursive(scene);
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  // Its routines are stopped and its tweens dead already; it cannot be brought back.
  if (isDestroyed()) {
    LogError("SetParent: \"" + name_ + "\" is being destroyed");
    return;
  }
  // The walk starts at newParent itself, so an object cannot become its own parent either. A cycle
  // would make every walk up parent_ endless.
  for (const GameObject* o = newParent; o != nullptr; o = o->parent_) {
    if (o == this) {
      LogError("SetParent: \"" + name_ + "\" cannot be placed under its own descendant");
      return;
    }
  }
  // Both values depend on the old ancestors, so they are read before Detach.
  const Vector3 world = transform_.position();
  const bool wasActive = activeInHierarchy();
  std::unique_ptr<GameObject> self = Detach();
  if (newParent != nullptr) {
    SetSceneRecursive(*newParent->scene_);
    parent_ = newParent;
    newParent->children_.push_back(std::move(self));
  } else {
    scene_->roots_.push_back(std::move(self));
  }
  if (worldPositionStays) transform_.SetPosition(world);
  engine().runner().OnHierarchyChanged();
  engine().drawPass().NoteHierarchyChange();
  // Compared with the state before the move: an active object moved from an active parent to an
  // inactive one gives true, then false, and is deactivated.
  const bool nowActive = activeInHierarchy();
  if (nowActive && !wasActive) engine().runner().OnActivated(*this);
  if (!nowActive && wasActive) engine().runner().OnDeactivated(*this);
}

void GameObject::Destroy() {
  // Also true when an ancestor is already marked, so a subtree is not requested twice.
  if (isDestroyed()) return;
  destroyRequested_ = true;
  engine().drawPass().NoteHierarchyChange();
  engine().runner().RequestDestroy(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  // Set first, because engine() and whatever the runner calls on the component go through the
  // owner.
  component->gameObject_ = this;
  Component& raw = *component;
  components_.push_back(std::move(component));
  engine().registry().Add(raw);
  engine().runner().OnComponentAdded(raw);
}

}  // namespace vantrel
