#pragma once

#include "platform/engine/vector.h"
#include "platform/routines/easing.h"
#include "platform/routines/tween.h"

namespace vantrel {

class SceneObject;
class UiRect;

// Tweens and shakes of an object's transform, made by the object's engine and linked to the
// object's lifetime: destroying the object kills them before they touch it again. Each
// starts from the value the object has when the tween starts (after any delay).
TweenHandle TweenLocalX(SceneObject& object, float target, double duration, Ease ease);
TweenHandle TweenLocalY(SceneObject& object, float target, double duration, Ease ease);
TweenHandle TweenLocalPosition(SceneObject& object, Vector3 target, double duration, Ease ease);
TweenHandle TweenPositionX(SceneObject& object, float target, double duration, Ease ease);
TweenHandle TweenPositionY(SceneObject& object, float target, double duration, Ease ease);
TweenHandle TweenScale(SceneObject& object, Vector3 target, double duration, Ease ease);
// Shakes the local position; it ends where it started.
TweenHandle ShakePosition(SceneObject& object, const ShakeSettings& settings);
// Shakes an interface element's anchored position (z strength is ignored).
TweenHandle ShakeOffset(UiRect& rect, const ShakeSettings& settings);

// Where an object stands in its parent's plane: the anchored position of its rectangle when
// it has one, else the x and y of its local position (the setter keeps z).
Vector2 AnchoredOrLocalPosition(const SceneObject& object);
void SetAnchoredOrLocalPosition(SceneObject& object, Vector2 position);
// Shakes that place: the rectangle's anchored position, else the local position.
TweenHandle ShakeAnchoredOrLocalPosition(SceneObject& object, const ShakeSettings& settings);

}  // namespace vantrel
