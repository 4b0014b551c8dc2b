/*
 * Builds tweens and shakes from getter and setter pairs that read and write an object's transform
 * or its UiRect offset. The transform tweens pass member function pointers to AxisTween or
 * VectorTween, which differ in whether one component or the whole vector is written. Tweens and
 * shakes alike go through Linked before they are returned. The last three functions choose between
 * the rectangle and the transform, so callers need not know which one places the object.
 */
#include "platform/engine/transform_tweens.h"

#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/ui_rect.h"

namespace vantrel {
namespace {

Float3 ToFloat3(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 ToVector3(const Float3& f) { return {f[0], f[1], f[2]}; }

// The callbacks capture raw pointers to the object's transform or rectangle, so the link to its
// lifetime is what keeps them from running on freed memory.
TweenHandle Linked(SceneObject& object, TweenHandle tween) {
  tween.SetLink(object.lifetime());
  return tween;
}

// A transform vector (local or world position, scale) is tweened through its getter and setter.
using VectorGetter = Vector3 (Transform::*)() const;
using VectorSetter = void (Transform::*)(Vector3);

TweenHandle AxisTween(SceneObject& object, VectorGetter get, VectorSetter set, float Vector3::*axis,
                      float target, double duration, Ease ease) {
  Transform* t = &object.transform();
  return Linked(object,
                object.engine().tweens().ToFloat([t, get, axis] { return (t->*get)().*axis; },
                                                 [t, get, set, axis](float v) {
                                                   // Reads the whole vector afresh at each step and
                                                   // replaces one component. An x tween and a y tween
                                                   // can therefore run together on one object, each
                                                   // keeping what the other wrote.
                                                   Vector3 p = (t->*get)();
                                                   p.*axis = v;
                                                   (t->*set)(p);
                                                 },
                                                 target, duration, ease));
}

// Writes all three components at each step, so it overwrites whatever an axis tween on the same
// vector has set.
TweenHandle VectorTween(SceneObject& object, VectorGetter get, VectorSetter set, Vector3 target,
                        double duration, Ease ease) {
  Transform* t = &object.transform();
  return Linked(object, object.engine().tweens().ToFloat3(
                            [t, get] { return ToFloat3((t->*get)()); },
                            [t, set](const Float3& v) { (t->*set)(ToVector3(v)); },
                            ToFloat3(target), duration, ease));
}

}  // namespace

TweenHandle TweenLocalX(SceneObject& object, float target, double duration, Ease ease) {
  return AxisTween(object, &Transform::localPosition, &Transform::SetLocalPosition, &Vector3::x,
                   target, duration, ease);
}

TweenHandle TweenLocalY(SceneObject& object, float target, double duration, Ease ease) {
  return AxisTween(object, &Transform::localPosition, &Transform::SetLocalPosition, &Vector3::y,
                   target, duration, ease);
}

TweenHandle TweenPositionX(SceneObject& object, float target, double duration, Ease ease) {
  // Each step converts through the parent as it stands at that moment, so the tween steers the
  // world x even while the parent moves. The local y may change too when the parent is turned.
  return AxisTween(object, &Transform::position, &Transform::SetPosition, &Vector3::x, target,
                   duration, ease);
}

TweenHandle TweenPositionY(SceneObject& object, float target, double duration, Ease ease) {
  return AxisTween(object, &Transform::position, &Transform::SetPosition, &Vector3::y, target,
                   duration, ease);
}

TweenHandle TweenLocalPosition(SceneObject& object, Vector3 target, double duration, Ease ease) {
  return VectorTween(object, &Transform::localPosition, &Transform::SetLocalPosition, target,
                     duration, ease);
}

TweenHandle TweenScale(SceneObject& object, Vector3 target, double duration, Ease ease) {
  // This is the object's own scale; the scales of its ancestors still multiply it.
  return VectorTween(object, &Transform::localScale, &Transform::SetLocalScale, target, duration,
                     ease);
}

TweenHandle ShakePosition(SceneObject& object, const ShakeSettings& settings) {
  Transform* t = &object.transform();
  return Linked(object, object.engine().tweens().Shake(
                            [t] { return ToFloat3(t->localPosition()); },
                            [t](const Float3& v) { t->SetLocalPosition(ToVector3(v)); }, settings));
}

TweenHandle ShakeOffset(UiRect& rect, const ShakeSettings& settings) {
  // The caller's settings are const, so the z strength is cleared in a copy.
  ShakeSettings flat = settings;
  flat.strength[2] = 0.0f;
  UiRect* r = &rect;
  return Linked(rect.sceneObject(), rect.engine().tweens().Shake(
                                        [r] {
                                          return Float3{r->offset.x, r->offset.y, 0.0f};
                                        },
                                        [r](const Float3& v) {
                                          // An offset has two components, so the third value of
                                          // the shake is dropped.
                                          r->offset = {v[0], v[1]};
                                        },
                                        flat));
}

Vector2 AnchoredOrLocalPosition(const SceneObject& object) {
  // The rectangle wins over the transform here, as in the setter and the shake below, so a
  // position read here can be written back to the same place.
  if (const auto* rect = object.GetComponent<UiRect>()) return rect->offset;
  return object.transform().localPosition().xy();
}

void SetAnchoredOrLocalPosition(SceneObject& object, Vector2 position) {
  if (auto* rect = object.GetComponent<UiRect>()) {
    rect->offset = position;
    return;
  }
  // Read first so that z, which the caller does not supply, survives the write.
  const Vector3 p = object.transform().localPosition();
  object.transform().SetLocalPosition({position.x, position.y, p.z});
}

TweenHandle ShakeAnchoredOrLocalPosition(SceneObject& object, const ShakeSettings& settings) {
  if (auto* rect = object.GetComponent<UiRect>()) return ShakeOffset(*rect, settings);
  return ShakePosition(object, settings);
}

}  // namespace vantrel
