/*
 * Builds one hidden label on the first frame and reuses it for each callout. Show hides what is
 * still running, sets text and size, and starts a linear tween from 0 to 1 whose setter drives
 * both growth and fade. The menu and the tween's completion end a callout alike, by deactivating
 * the object, so shownStep takes the step from the object's active flag.
 */
#include "board/combo_callout.h"

#include <algorithm>
#include <string>

#include "board/board_controller.h"
#include "persistence/player_preferences.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/routines/easing.h"

namespace vantrel {
namespace {

// In front of the tiles, their explosions and the step gains.
constexpr float kCalloutZ = -0.4f;
// Over the middle of the board, a little above its centre.
constexpr Vector3 kCalloutPosition{3.0f, 3.6f, kCalloutZ};
// The size a callout pops up from.
constexpr float kPopFrom = 0.4f;

}  // namespace

std::vector<RequiredReference> ComboCallout::RequiredReferences() const {
  return {{"bc", bc}, {"calloutMaterial", calloutMaterial}};
}

void ComboCallout::OnFirstFrame() {
  object_ = sceneObject().CreateChild("ComboCalloutTxt");
  object_->transform().SetLocalPosition(kCalloutPosition);
  label_ = object_->AddComponent<TextLabel>();
  label_->fontSize = 1.3f;
  label_->boxSize = {3.0f, 1.6f};
  label_->SetMaterial(calloutMaterial);
  object_->SetActive(false);
}

void ComboCallout::OnFrame() {
  if (bc != nullptr && bc->MenuHoldsBoard()) Hide();
}

float ComboCallout::RestScale(std::int32_t step) {
  // Step 2 rests at 1.0, step 5 at 1.0 + 0.2 * 3 = 1.6, and from step 7 on the size stays at 2.0.
  const float growth = kScalePerStep * static_cast<float>(std::max(0, step - kFirstStep));
  return std::min(kMaxScale, kBaseScale + growth);
}

std::optional<std::int32_t> ComboCallout::shownStep() const {
  if (object_ == nullptr || !object_->activeSelf()) return std::nullopt;
  return step_;
}

void ComboCallout::Hide() {
  // Killed first, or the old tween would go on writing to the label the next callout reuses.
  show_.Kill();
  if (object_ != nullptr && object_->activeSelf()) object_->SetActive(false);
}

void ComboCallout::Show(std::int32_t step) {
  if (step < kFirstStep || object_ == nullptr || calloutMaterial == nullptr) return;
  Hide();
  step_ = step;
  label_->text = "\u00d7" + std::to_string(step);
  // The last callout's fade left its overrides on this label.
  label_->ClearPropertyOverrides();
  const float rest = RestScale(step);
  const bool grows = !PlayerPreferences::reducedMotion;
  object_->transform().SetLocalScale(
      {grows ? rest * kPopFrom : rest, grows ? rest * kPopFrom : rest, 1.0f});
  object_->SetActive(true);

  SceneObject* object = object_;
  TextLabel* label = label_;
  const FontMaterial look = *calloutMaterial;
  auto progress = std::make_shared<float>(0.0f);
  show_ = engine().tweens().ToFloat(
      [progress] { return *progress; },
      [object, label, look, rest, grows, progress](float t) {
        *progress = t;
        if (grows) {
          // At t = 0.125 the growth is halfway through its own time; from 0.25 on the share is
          // held at 1, so the size stays at rest.
          const float grown =
              static_cast<float>(EaseAt(Ease::OutBack, std::min(1.0f, t / kGrowShare)));
          const float scale = rest * (kPopFrom + (1.0f - kPopFrom) * grown);
          object->transform().SetLocalScale({scale, scale, 1.0f});
        }
        label->SetPropertyOverrides(FadedOverrides(look, FadeOutAlpha(t, kFadeShare)));
      },
      1.0f, kShowDuration, Ease::Linear);
  // The setter keeps raw pointers to the object and its label, so it must not outlive them.
  show_.SetLink(object->lifetime());
  show_.OnComplete([object] { object->SetActive(false); });
}

}  // namespace vantrel
