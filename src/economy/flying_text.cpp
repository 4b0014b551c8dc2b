/*
 * Moves one reusable label between two places on the canvas and hides it on landing. Fly turns
 * both centres into positions relative to the holder, then a single linear 0-to-1 value drives the
 * movement and the fade. The label is made on the first frame, but Fly also makes it if needed, so
 * the two may come in either order.
 */
#include "economy/flying_text.h"

#include "persistence/player_preferences.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/ui_rect.h"
#include "platform/routines/easing.h"

namespace vantrel {
namespace {

Vector2 CanvasCentre(const SceneObject& object) { return PlaceOnCanvas(object).rect.center(); }

}  // namespace

std::vector<RequiredReference> FlyingText::RequiredReferences() const {
  return {{"material", material}};
}

void FlyingText::OnFirstFrame() { MakeLabel(); }

void FlyingText::MakeLabel() {
  if (object_ != nullptr) return;
  object_ = sceneObject().CreateChild(sceneObject().name() + "Txt");
  auto* rect = object_->AddComponent<UiRect>();
  rect->size = {520.0f, 90.0f};
  label_ = object_->AddComponent<TextLabel>();
  label_->fontSize = fontSize;
  label_->SetMaterial(material);
  object_->SetActive(false);
}

std::optional<std::string> FlyingText::shownText() const {
  if (object_ == nullptr || !object_->activeSelf()) return std::nullopt;
  return label_->text;
}

Vector2 FlyingText::AnchoredFor(Vector2 canvasCentre) const {
  // The holder's own centre is where an anchored position of zero puts the label.
  const CanvasPlacement holder = PlaceOnCanvas(sceneObject());
  // A zero scale is taken as 1 to avoid dividing by zero. With the holder's centre at (100, 50)
  // and a scale of 2, a target at (300, 50) gives (100, 0).
  const float scale = holder.scale.x != 0.0f ? holder.scale.x : 1.0f;
  const Vector2 origin = holder.rect.center();
  return {(canvasCentre.x - origin.x) / scale, (canvasCentre.y - origin.y) / scale};
}

void FlyingText::Fly(const std::string& text, const SceneObject& from, const SceneObject& to,
                     float rise) {
  MakeLabel();
  if (material == nullptr) return;
  // Both flights would write to the same label, and the older one's completion would hide the
  // newer text early.
  flight_.Kill();
  const Vector2 start = AnchoredFor(CanvasCentre(from));
  Vector2 end = AnchoredFor(CanvasCentre(to));
  end.y += rise;
  const bool moves = !PlayerPreferences::reducedMotion;
  auto* rect = object_->GetComponent<UiRect>();
  rect->offset = moves ? start : end;
  label_->text = text;
  label_->ClearPropertyOverrides();
  object_->SetActive(true);

  SceneObject* object = object_;
  TextLabel* label = label_;
  const FontMaterial look = *material;
  auto progress = std::make_shared<float>(0.0f);
  flight_ = engine().tweens().ToFloat(
      [progress] { return *progress; },
      [rect, label, look, start, end, moves, progress](float t) {
        *progress = t;
        if (moves) {
          // The tween itself is linear so that the fade follows plain time; only the position is
          // eased.
          const float along = static_cast<float>(EaseAt(Ease::OutCubic, t));
          rect->offset = {start.x + (end.x - start.x) * along, start.y + (end.y - start.y) * along};
        }
        label->SetPropertyOverrides(FadedOverrides(look, FadeOutAlpha(t, kFadeShare)));
      },
      1.0f, kFlightDuration, Ease::Linear);
  // The callbacks hold raw pointers to the label and its rect, so the flight is tied to the label
  // object's lifetime.
  flight_.SetLink(object->lifetime());
  flight_.OnComplete([object] { object->SetActive(false); });
}

}  // namespace vantrel
