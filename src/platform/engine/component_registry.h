#pragma once

#include <vector>

namespace vantrel {

class Camera;
class Component;
class ParticleSystem;

// The components every frame visits, listed by kind when they are added to their objects
// and dropped when the objects are freed, so that no frame searches the object tree for
// them. Each list keeps the order in which its components were added.
class ComponentRegistry {
 public:
  void Add(Component& component);
  void Remove(const Component& component);

  const std::vector<Camera*>& cameras() const { return cameras_; }
  const std::vector<ParticleSystem*>& particleSystems() const { return particleSystems_; }

 private:
  std::vector<Camera*> cameras_;
  std::vector<ParticleSystem*> particleSystems_;
};

}  // namespace vantrel
