#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/vector.h"

namespace vantrel {

class Scene;
class SceneManager;

// A 2D box in the object's own space (scaled and turned with it) that takes the pointer
// and answers point queries while enabled.
class BoxCollider : public Behaviour {
 public:
  Vector2 size{1.0f, 1.0f};
  Vector2 offset{};

  // False whenever the object is scaled to nothing on x or y.
  bool OverlapPoint(Vector2 world) const;
};

// The topmost enabled collider at a world point, over all loaded scenes, or nullptr.
// Topmost is what draws last: the smallest z (nearest the camera), and among equal z the
// later in load and hierarchy order.
BoxCollider* OverlapPoint(const SceneManager& scenes, Vector2 world);
// The same within one scene.
BoxCollider* OverlapPoint(const Scene& scene, Vector2 world);

}  // namespace vantrel
