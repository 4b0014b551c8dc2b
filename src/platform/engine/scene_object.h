#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/transform.h"

namespace vantrel {

class Scene;
class Engine;

// A named, tagged object of a scene with a transform, ordered children and components.
// Objects are created through Scene::CreateObject, SceneObject::CreateChild or a template
// (object_template.h), and removed with Destroy, which takes effect at the end of the
// current phase of the frame so that nothing iterating over objects meets freed memory.
class SceneObject {
 public:
  SceneObject(Scene& scene, std::string name);
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  ~SceneObject();

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool HasTag(std::string_view tag) const { return tag_ == tag; }

  bool activeSelf() const { return activeSelf_; }
  // Active itself and every ancestor active, and not being destroyed.
  bool ActiveInTree() const;
  // Active itself and not being destroyed: what ActiveInTree says of a child of an object
  // known to be active in the tree, without walking up again (for walks down a tree).
  bool ActiveBelowActiveParent() const { return activeSelf_ && !destroyRequested_; }
  // Activation gives scripts that were never created their creation call; deactivation
  // stops the routines of the scripts that go inactive.
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  SceneObject* parent() const { return parent_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  // nullptr when index is out of range.
  SceneObject* GetChild(int index) const;
  int GetSiblingIndex() const;
  SceneObject* CreateChild(std::string name);
  // Moves the object under newParent (nullptr: a root of its scene), last among the
  // children. With keepWorldPosition the world position is kept, else the local one.
  // Refused (with an error in the log) for an object that is being destroyed, or to go
  // under its own descendant.
  void SetParent(SceneObject* newParent, bool keepWorldPosition = false);

  Scene& scene() const { return *scene_; }
  Engine& engine() const;

  // Requests destruction of this object and its children; see the class comment.
  void Destroy();
  bool isDestroyed() const;
  // Expires when the object is destroyed; tweens link to it so that they die with it.
  std::weak_ptr<const void> lifetime() const { return lifetime_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    Attach(std::move(owned));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
  }
  // This object first, then its descendants depth first; inactive ones are skipped
  // (with their subtrees) unless includeInactive.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !ActiveInTree()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children_) {
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  // This object first, then its ancestors.
  template <class T>
  T* GetComponentInParent() const {
    for (const SceneObject* o = this; o != nullptr; o = o->parent_) {
      if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }

 private:
  friend class Scene;
  friend class ScriptRunner;

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !ActiveInTree()) return;
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    for (const auto& child : children_) child->CollectInChildren(out, includeInactive);
  }
  void Attach(std::unique_ptr<Component> component);
  void SetSceneRecursive(Scene& scene);
  // Removes this object from its parent's or scene's list and hands over ownership.
  std::unique_ptr<SceneObject> Detach();

  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool destroyRequested_ = false;
  SceneObject* parent_ = nullptr;
  Transform transform_;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  std::shared_ptr<const void> lifetime_;
};

}  // namespace vantrel
