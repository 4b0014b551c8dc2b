/*
 * Converts between local and world space by climbing the parent chain on each call; no world value
 * is stored, so a change to a parent shows in the next read. Points are scaled, turned, then
 * moved, and the inverse undoes those steps backwards.
 */
#include "platform/engine/transform.h"

#include <cmath>
#include <numbers>

#include "platform/engine/scene_object.h"

namespace vantrel {
namespace {

Vector2 RotateZ(Vector2 v, float degrees) {
  if (degrees == 0.0f) return v;
  const float r = degrees * std::numbers::pi_v<float> / 180.0f;
  const float c = std::cos(r);
  const float s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

Vector3 Scaled(Vector3 v, Vector3 s) { return {v.x * s.x, v.y * s.y, v.z * s.z}; }

// An axis scaled to zero has no inverse; giving 0 keeps infinities and NaN out of localPosition_.
float SafeDivide(float a, float b) { return b == 0.0f ? 0.0f : a / b; }

}  // namespace

// With scale 2, a turn of 90 degrees and the origin at (10, 5), local (1, 0) becomes (2, 0), then
// (0, 2), then (10, 7).
Vector3 Transform::TransformPoint(Vector3 local) const {
  const Vector3 scaled = Scaled(local, lossyScale());
  const Vector2 turned = RotateZ(scaled.xy(), worldRotationZ());
  const Vector3 origin = position();
  return {origin.x + turned.x, origin.y + turned.y, origin.z + scaled.z};
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  const Vector3 origin = position();
  const Vector2 unturned = RotateZ({world.x - origin.x, world.y - origin.y}, -worldRotationZ());
  const Vector3 s = lossyScale();
  return {SafeDivide(unturned.x, s.x), SafeDivide(unturned.y, s.y),
          SafeDivide(world.z - origin.z, s.z)};
}

Vector3 Transform::position() const {
  const SceneObject* parent = owner_.parent();
  if (parent == nullptr) return localPosition_;
  // The parent's TransformPoint asks for its own position, which carries the recursion up to the
  // root.
  return parent->transform().TransformPoint(localPosition_);
}

void Transform::SetPosition(Vector3 world) {
  const SceneObject* parent = owner_.parent();
  localPosition_ = parent == nullptr ? world : parent->transform().InverseTransformPoint(world);
}

float Transform::worldRotationZ() const {
  const SceneObject* parent = owner_.parent();
  return localEuler_.z + (parent == nullptr ? 0.0f : parent->transform().worldRotationZ());
}

Vector3 Transform::lossyScale() const {
  const SceneObject* parent = owner_.parent();
  return parent == nullptr ? localScale_ : Scaled(localScale_, parent->transform().lossyScale());
}

}  // namespace vantrel
