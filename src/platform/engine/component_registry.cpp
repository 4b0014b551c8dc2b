/*
 * Files cameras and particle systems into typed lists as components are added, and takes them out
 * again by address.
 */
#include "platform/engine/component_registry.h"

#include <algorithm>

#include "platform/engine/camera.h"
#include "platform/engine/particle_system.h"

namespace vantrel {
namespace {

template <class T>
void Erase(std::vector<T*>& list, const Component& component) {
  // Only addresses are compared, so a component that was never listed here matches nothing and the
  // list stays unchanged.
  const auto found = std::find(list.begin(), list.end(), &component);
  if (found != list.end()) list.erase(found);
}

}  // namespace

void ComponentRegistry::Add(Component& component) {
  if (auto* camera = dynamic_cast<Camera*>(&component)) cameras_.push_back(camera);
  if (auto* particles = dynamic_cast<ParticleSystem*>(&component)) {
    particleSystems_.push_back(particles);
  }
}

void ComponentRegistry::Remove(const Component& component) {
  Erase(cameras_, component);
  Erase(particleSystems_, component);
}

}  // namespace vantrel
