#pragma once

#include "platform/engine/vector.h"

namespace vantrel {

class SceneObject;

// Where an object sits relative to its parent. The engine draws in 2D: world composition
// uses the z rotation only (x and y rotations are kept for scripts that read them back),
// and scales multiply per axis.
class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& sceneObject() const { return owner_; }

  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p) { localPosition_ = p; }
  // Euler angles in degrees; z turns counter-clockwise in the y-up world.
  Vector3 localEulerAngles() const { return localEuler_; }
  void SetLocalEulerAngles(Vector3 degrees) { localEuler_ = degrees; }
  // Turns the object about its own axes by the given degrees.
  void Rotate(Vector3 degrees) { localEuler_ = localEuler_ + degrees; }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) { localScale_ = s; }

  // World space (the space of root objects).
  Vector3 position() const;
  void SetPosition(Vector3 world);
  float worldRotationZ() const;
  Vector3 lossyScale() const;
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;

 private:
  SceneObject& owner_;
  Vector3 localPosition_{};
  Vector3 localEuler_{};
  Vector3 localScale_{1.0f, 1.0f, 1.0f};
};

}  // namespace vantrel
