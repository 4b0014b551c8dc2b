#include "platform/engine/collider.h"

#include <cmath>

#include "platform/engine/scene_manager.h"
#include "platform/engine/scene_object.h"

namespace vantrel {
namespace {

void Collect(SceneObject& object, Vector2 world, BoxCollider*& best, float& bestZ) {
  if (!object.ActiveInTree()) return;
  for (auto* collider : object.GetComponents<BoxCollider>()) {
    if (!collider->enabled() || !collider->OverlapPoint(world)) continue;
    const float z = object.transform().position().z;
    if (best == nullptr || z <= bestZ) {
      best = collider;
      bestZ = z;
    }
  }
  for (const auto& child : object.children()) Collect(*child, world, best, bestZ);
}

}  // namespace

bool BoxCollider::OverlapPoint(Vector2 world) const {
  // Flattened to a line or a point, the box covers no area; the inverse transform below
  // could not place a point in it either (it would map every point to the centre).
  const Vector3 scale = transform().lossyScale();
  if (scale.x == 0.0f || scale.y == 0.0f) return false;
  const Vector3 local = transform().InverseTransformPoint({world.x, world.y, 0.0f});
  const Vector2 p = local.xy() - offset;
  return std::fabs(p.x) <= size.x * 0.5f && std::fabs(p.y) <= size.y * 0.5f;
}

BoxCollider* OverlapPoint(const SceneManager& scenes, Vector2 world) {
  BoxCollider* best = nullptr;
  float bestZ = 0.0f;
  for (const auto& scene : scenes.scenes()) {
    for (const auto& root : scene->roots()) Collect(*root, world, best, bestZ);
  }
  return best;
}

BoxCollider* OverlapPoint(const Scene& scene, Vector2 world) {
  BoxCollider* best = nullptr;
  float bestZ = 0.0f;
  for (const auto& root : scene.roots()) Collect(*root, world, best, bestZ);
  return best;
}

}  // namespace vantrel
