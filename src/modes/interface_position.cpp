#include "modes/interface_position.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/screen.h"

namespace vantrel {
namespace {

// The rectangle an object lays its children out in, relative to its own pivot.
Rect LocalRectOf(const GameObject& object) {
  if (const auto* rt = object.GetComponent<RectTransform>()) return rt->rect();
  if (object.parent() != nullptr) return LocalRectOf(*object.parent());
  return {-Screen::kReferenceWidth * 0.5f, -Screen::kReferenceHeight * 0.5f,
          Screen::kReferenceWidth, Screen::kReferenceHeight};
}

// Where a rect object's anchors put its pivot in its parent, before its anchored position.
float AnchorReferenceX(const GameObject& object, const RectTransform& rt) {
  const Rect p = LocalRectOf(*object.parent());
  const float aMin = p.x + rt.anchorMin.x * p.width;
  const float aMax = p.x + rt.anchorMax.x * p.width;
  return aMin + (aMax - aMin) * rt.pivot.x;
}

}  // namespace

float LocalX(const GameObject& object) {
  const auto* rt = object.GetComponent<RectTransform>();
  if (rt != nullptr && object.parent() != nullptr && PlaceOnCanvas(object).onCanvas) {
    return AnchorReferenceX(object, *rt) + rt->anchoredPosition.x;
  }
  return object.transform().localPosition().x;
}

void SetLocalX(GameObject& object, float x) {
  auto* rt = object.GetComponent<RectTransform>();
  if (rt != nullptr && object.parent() != nullptr && PlaceOnCanvas(object).onCanvas) {
    rt->anchoredPosition.x = x - AnchorReferenceX(object, *rt);
    return;
  }
  Vector3 p = object.transform().localPosition();
  p.x = x;
  object.transform().SetLocalPosition(p);
}

float WorldX(const GameObject& object) {
  const CanvasPlacement placed = PlaceOnCanvas(object);
  if (placed.onCanvas) return placed.pivot.x - Screen::kReferenceWidth * 0.5f;
  return object.transform().position().x;
}

void SetWorldX(GameObject& object, float x) {
  if (!PlaceOnCanvas(object).onCanvas || object.parent() == nullptr) {
    Vector3 p = object.transform().position();
    p.x = x;
    object.transform().SetPosition(p);
    return;
  }
  const float parentScale = PlaceOnCanvas(*object.parent()).scale.x;
  if (parentScale == 0.0f) return;
  SetLocalX(object, LocalX(object) + (x - WorldX(object)) / parentScale);
}

float RectWidth(const GameObject& object) { return LocalRectOf(object).width; }

TweenHandle TweenLocalXOf(GameObject& object, float target, double duration, Ease ease) {
  GameObject* o = &object;
  TweenHandle tween = object.engine().tweens().ToFloat(
      [o] { return LocalX(*o); }, [o](float v) { SetLocalX(*o, v); }, target, duration, ease);
  tween.SetLink(object.lifetime());
  return tween;
}

TweenHandle TweenWorldXOf(GameObject& object, float target, double duration, Ease ease) {
  GameObject* o = &object;
  TweenHandle tween = object.engine().tweens().ToFloat(
      [o] { return WorldX(*o); }, [o](float v) { SetWorldX(*o, v); }, target, duration, ease);
  tween.SetLink(object.lifetime());
  return tween;
}

}  // namespace vantrel
