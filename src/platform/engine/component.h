#pragma once

namespace vantrel {

class SceneObject;
class Transform;
class Engine;
class Renderer;

// Something attached to an object: a renderer, a collider, a camera, a script. Components
// are owned by their object and die with it; they are never copied (templates are built
// afresh by their builder function, see object_template.h).
class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  SceneObject& sceneObject() const { return *sceneObject_; }
  // This component as a renderer, or nullptr: the drawing pass asks it of every component
  // of every frame, where a cast that fails costs more than the drawing it leads to.
  virtual const Renderer* AsRenderer() const { return nullptr; }
  Transform& transform() const;
  Engine& engine() const;

 private:
  friend class SceneObject;
  SceneObject* sceneObject_ = nullptr;
};

// A component that can be switched on and off. A disabled behaviour keeps its state but
// takes no part: a disabled renderer draws nothing, a disabled collider is not hit, a
// disabled script gets no calls.
class Behaviour : public Component {
 public:
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  // Enabled and on an object that is active in the hierarchy and not being destroyed.
  bool isActiveAndEnabled() const;

 private:
  bool enabled_ = true;
};

}  // namespace vantrel
