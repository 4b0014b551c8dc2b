#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/engine/renderers.h"
#include "platform/engine/script.h"
#include "platform/engine/vector.h"
#include "platform/routines/tween.h"

namespace vantrel {

class SceneObject;

// A short text ("+30 s", "+10 credits") that flies from one interface object to another and
// fades there, on a label of its own: it shows what a power-up or a reward just did. With
// reduced motion it stands at the target and fades. Its object lies on a canvas, with no
// scale of its own; a newer flight replaces an older one.
class FlyingText : public Script {
 public:
  static constexpr double kFlightDuration = 0.9;
  // The share of the flight it fades in, at its end.
  static constexpr float kFadeShare = 0.35f;

  std::shared_ptr<FontMaterial> material;  // scene
  float fontSize = 44.0f;

  std::vector<RequiredReference> RequiredReferences() const override;
  void OnFirstFrame() override;

  // From the centre of `from` to `rise` canvas units above the centre of `to`.
  void Fly(const std::string& text, const SceneObject& from, const SceneObject& to,
           float rise = 0.0f);
  // The text in flight, or nothing.
  std::optional<std::string> shownText() const;

 private:
  void MakeLabel();
  // The anchored position that puts the label's centre at `canvasCentre`.
  Vector2 AnchoredFor(Vector2 canvasCentre) const;

  SceneObject* object_ = nullptr;
  TextLabel* label_ = nullptr;
  TweenHandle flight_;
};

}  // namespace vantrel
