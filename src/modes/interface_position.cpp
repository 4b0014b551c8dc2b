/*
 * Reads, sets and animates horizontal positions, hiding whether an object is placed by canvas
 * anchors or by its transform. Local x is the anchors' reference point plus the offset, and
 * setting it solves the same sum for the offset. World x is set by turning the distance still to
 * go into a local move. The tweens go through these same getters and setters, and no position is
 * stored here.
 */
#include "modes/interface_position.h"

#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/screen.h"
#include "platform/engine/ui_rect.h"

namespace vantrel {
namespace {

// The rectangle an object lays its children out in, relative to its own pivot.
Rect LocalRectOf(const SceneObject& object) {
  // Climbs to the nearest ancestor with a UiRect; with none, the reference screen centred on 0
  // stands in.
  if (const auto* rt = object.GetComponent<UiRect>()) return rt->rect();
  if (object.parent() != nullptr) return LocalRectOf(*object.parent());
  return {-Screen::kReferenceWidth * 0.5f, -Screen::kReferenceHeight * 0.5f,
          Screen::kReferenceWidth, Screen::kReferenceHeight};
}

// Where a rect object's anchors put its pivot in its parent, before its anchored position.
float AnchorReferenceX(const SceneObject& object, const UiRect& rt) {
  // The object must have a parent. With a parent rectangle from -200 to 200, anchors 0.25 and 0.75
  // give -100 and 100, and a pivot of 1 gives 100.
  const Rect p = LocalRectOf(*object.parent());
  const float aMin = p.x + rt.anchorMin.x * p.width;
  const float aMax = p.x + rt.anchorMax.x * p.width;
  return aMin + (aMax - aMin) * rt.pivot.x;
}

}  // namespace

float LocalX(const SceneObject& object) {
  const auto* rt = object.GetComponent<UiRect>();
  if (rt != nullptr && object.parent() != nullptr && PlaceOnCanvas(object).onCanvas) {
    return AnchorReferenceX(object, *rt) + rt->offset.x;
  }
  return object.transform().localPosition().x;
}

void SetLocalX(SceneObject& object, float x) {
  auto* rt = object.GetComponent<UiRect>();
  if (rt != nullptr && object.parent() != nullptr && PlaceOnCanvas(object).onCanvas) {
    // The inverse of LocalX(): with the reference at 100, an x of 130 stores an offset of 30.
    rt->offset.x = x - AnchorReferenceX(object, *rt);
    return;
  }
  Vector3 p = object.transform().localPosition();
  p.x = x;
  object.transform().SetLocalPosition(p);
}

float WorldX(const SceneObject& object) {
  const CanvasPlacement placed = PlaceOnCanvas(object);
  if (placed.onCanvas) return placed.pivot.x - Screen::kReferenceWidth * 0.5f;
  return object.transform().position().x;
}

void SetWorldX(SceneObject& object, float x) {
  // A canvas object without a parent also moves by its transform, as there is no parent scale to
  // convert with.
  if (!PlaceOnCanvas(object).onCanvas || object.parent() == nullptr) {
    Vector3 p = object.transform().position();
    p.x = x;
    object.transform().SetPosition(p);
    return;
  }
  const float parentScale = PlaceOnCanvas(*object.parent()).scale.x;
  // Under a zero scale no local move changes the world x, and the division below would fail.
  if (parentScale == 0.0f) return;
  // A world distance of 50 under a parent scale of 0.5 becomes a local move of 100.
  SetLocalX(object, LocalX(object) + (x - WorldX(object)) / parentScale);
}

float WorldXBeyond(const SceneObject& object, WindowEdge edge) {
  const CanvasPlacement placed = PlaceOnCanvas(object);
  if (!placed.onCanvas || placed.pixelsPerUnit <= 0.0f) return WorldX(object);
  const Rect& r = placed.screenRect;
  // Worked in pixels: a rectangle at 200, 300 wide, shifts by -500 to leave on the left, or by 880
  // to leave a 1080 window on the right.
  const float shift =
      edge == WindowEdge::Left ? -(r.x + r.width) : object.engine().screen().width() - r.x;
  return WorldX(object) + shift / placed.pixelsPerUnit;
}

float RectWidth(const SceneObject& object) { return LocalRectOf(object).width; }

TweenHandle TweenLocalXOf(SceneObject& object, float target, double duration, Ease ease) {
  SceneObject* o = &object;
  TweenHandle tween = object.engine().tweens().ToFloat(
      [o] { return LocalX(*o); }, [o](float v) { SetLocalX(*o, v); }, target, duration, ease);
  // The lambdas hold a bare pointer, so the tween must not outlive the object.
  tween.SetLink(object.lifetime());
  return tween;
}

TweenHandle TweenWorldXOf(SceneObject& object, float target, double duration, Ease ease) {
  SceneObject* o = &object;
  // Each step measures the world x afresh, so a parent that moves during the slide is allowed for.
  TweenHandle tween = object.engine().tweens().ToFloat(
      [o] { return WorldX(*o); }, [o](float v) { SetWorldX(*o, v); }, target, duration, ease);
  tween.SetLink(object.lifetime());
  return tween;
}

}  // namespace vantrel
