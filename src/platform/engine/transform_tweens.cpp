#include "platform/engine/transform_tweens.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"

namespace vantrel {
namespace {

Float3 ToFloat3(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 ToVector3(const Float3& f) { return {f[0], f[1], f[2]}; }

TweenHandle Linked(GameObject& object, TweenHandle tween) {
  tween.SetLink(object.lifetime());
  return tween;
}

TweenHandle FloatTween(GameObject& object, std::function<float()> get,
                       std::function<void(float)> set, float target, double duration,
                       Ease ease) {
  return Linked(object, object.engine().tweens().ToFloat(std::move(get), std::move(set),
                                                         target, duration, ease));
}

}  // namespace

TweenHandle TweenLocalX(GameObject& object, float target, double duration, Ease ease) {
  Transform* t = &object.transform();
  return FloatTween(
      object, [t] { return t->localPosition().x; },
      [t](float v) {
        Vector3 p = t->localPosition();
        p.x = v;
        t->SetLocalPosition(p);
      },
      target, duration, ease);
}

TweenHandle TweenLocalY(GameObject& object, float target, double duration, Ease ease) {
  Transform* t = &object.transform();
  return FloatTween(
      object, [t] { return t->localPosition().y; },
      [t](float v) {
        Vector3 p = t->localPosition();
        p.y = v;
        t->SetLocalPosition(p);
      },
      target, duration, ease);
}

TweenHandle TweenPositionX(GameObject& object, float target, double duration, Ease ease) {
  Transform* t = &object.transform();
  return FloatTween(
      object, [t] { return t->position().x; },
      [t](float v) {
        Vector3 p = t->position();
        p.x = v;
        t->SetPosition(p);
      },
      target, duration, ease);
}

TweenHandle TweenPositionY(GameObject& object, float target, double duration, Ease ease) {
  Transform* t = &object.transform();
  return FloatTween(
      object, [t] { return t->position().y; },
      [t](float v) {
        Vector3 p = t->position();
        p.y = v;
        t->SetPosition(p);
      },
      target, duration, ease);
}

TweenHandle TweenLocalPosition(GameObject& object, Vector3 target, double duration, Ease ease) {
  Transform* t = &object.transform();
  return Linked(object, object.engine().tweens().ToFloat3(
                            [t] { return ToFloat3(t->localPosition()); },
                            [t](const Float3& v) { t->SetLocalPosition(ToVector3(v)); },
                            ToFloat3(target), duration, ease));
}

TweenHandle TweenScale(GameObject& object, Vector3 target, double duration, Ease ease) {
  Transform* t = &object.transform();
  return Linked(object, object.engine().tweens().ToFloat3(
                            [t] { return ToFloat3(t->localScale()); },
                            [t](const Float3& v) { t->SetLocalScale(ToVector3(v)); },
                            ToFloat3(target), duration, ease));
}

TweenHandle ShakePosition(GameObject& object, const ShakeSettings& settings) {
  Transform* t = &object.transform();
  return Linked(object, object.engine().tweens().Shake(
                            [t] { return ToFloat3(t->localPosition()); },
                            [t](const Float3& v) { t->SetLocalPosition(ToVector3(v)); },
                            settings));
}

TweenHandle ShakeAnchoredPosition(RectTransform& rect, const ShakeSettings& settings) {
  ShakeSettings flat = settings;
  flat.strength[2] = 0.0f;
  RectTransform* r = &rect;
  return Linked(rect.gameObject(),
                rect.engine().tweens().Shake(
                    [r] { return Float3{r->anchoredPosition.x, r->anchoredPosition.y, 0.0f}; },
                    [r](const Float3& v) { r->anchoredPosition = {v[0], v[1]}; }, flat));
}

}  // namespace vantrel
