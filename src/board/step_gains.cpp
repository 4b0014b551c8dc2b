/*
 * Shows each gain on one of a fixed ring of labels, created inactive on the first frame and reused
 * in turn. One tween per label drives both its rise and its fade, then deactivates it. Hiding a
 * label kills its tween first, so a reused label is not moved by its earlier run.
 */
#include "board/step_gains.h"

#include <string>

#include "board/board_controller.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/routines/easing.h"

namespace vantrel {
namespace {

// In front of the tiles and their explosions.
constexpr float kGainZ = -0.3f;

}  // namespace

std::vector<RequiredReference> StepGains::RequiredReferences() const {
  return {{"bc", bc}, {"gainMaterial", gainMaterial}};
}

void StepGains::OnFirstFrame() {
  for (std::size_t i = 0; i < kLabels; ++i) {
    Popup& popup = popups_[i];
    popup.object = sceneObject().CreateChild("StepGainTxt");
    popup.label = popup.object->AddComponent<TextLabel>();
    popup.label->fontSize = 0.55f;
    popup.label->boxSize = {3.0f, 1.0f};
    popup.label->SetMaterial(gainMaterial);
    popup.object->SetActive(false);
  }
}

void StepGains::OnFrame() {
  if (bc == nullptr || !bc->MenuHoldsBoard()) return;
  for (Popup& popup : popups_) Hide(popup);
}

void StepGains::Hide(Popup& popup) const {
  popup.rise.Kill();
  if (popup.object != nullptr && popup.object->activeSelf()) popup.object->SetActive(false);
}

void StepGains::Show(const TileList& tiles, std::int32_t gain) {
  if (tiles.empty() || popups_[0].object == nullptr || gainMaterial == nullptr) return;
  Popup& popup = popups_[next_];
  // The fifth gain takes the first label again, cutting it short if it still rises.
  next_ = (next_ + 1) % kLabels;
  Hide(popup);

  Vector2 middle{};
  for (const BoardCoord& c : tiles) {
    middle.x += static_cast<float>(c.x);
    middle.y += static_cast<float>(c.y);
  }
  // The mean of the cells: (0,0), (1,0), (2,0) and (2,1) give (1.25, 0.25).
  middle = middle * (1.0f / static_cast<float>(tiles.size()));
  popup.object->transform().SetLocalPosition({middle.x, middle.y, kGainZ});
  popup.label->text = "+" + std::to_string(gain);
  // Drops the faded look the last run left on this label.
  popup.label->ClearPropertyOverrides();
  popup.object->SetActive(true);

  SceneObject* object = popup.object;
  TextLabel* label = popup.label;
  const FontMaterial look = *gainMaterial;
  // Shared by both callbacks, which outlive this call.
  auto progress = std::make_shared<float>(0.0f);
  popup.rise = engine().tweens().ToFloat(
      [progress] { return *progress; },
      [object, label, look, middle, progress](float t) {
        *progress = t;
        // Only the height is eased; the fade follows linear time. At t = 0.5 the label is already
        // 0.875 of the way up, just as the fade begins.
        const float rise = static_cast<float>(EaseAt(Ease::OutCubic, t)) * kRiseHeight;
        object->transform().SetLocalPosition({middle.x, middle.y + rise, kGainZ});
        // Full strength for the first half, then fading out.
        label->SetPropertyOverrides(FadedOverrides(look, FadeOutAlpha(t, 0.5f)));
      },
      1.0f, kRiseDuration, Ease::Linear);
  popup.rise.SetLink(object->lifetime());
  popup.rise.OnComplete([object] { object->SetActive(false); });
}

}  // namespace vantrel
