#include "board/score_display.h"

#include <string>

#include "board/board_motion.h"
#include "board/count_up.h"
#include "platform/engine/renderers.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform_tweens.h"
#include "rules/safe_memory.h"
#include "rules/scoring.h"
#include "rules/value_keys.h"

namespace vantrel {

std::uint8_t ScoreDisplay::ComboUnderlayRed(std::int32_t combo) {
  return static_cast<std::uint8_t>((14 * static_cast<std::int64_t>(combo) + 185) % 256);
}

std::vector<RequiredReference> ScoreDisplay::RequiredReferences() const {
  return {{"comboRed", comboRed}, {"defaultMaterial", defaultMaterial}, {"scoreText", scoreText}};
}

void ScoreDisplay::AddScore(std::int32_t add, std::int32_t combo) {
  Scoring::AddScore(add, combo);
  ShowScore(combo);
}

void ScoreDisplay::ShowScore(std::int32_t combo) {
  if (combo >= 2) {
    // The newest combo owns the label: an older display would put the score back mid-way.
    if (comboRoutine_.IsRunning()) StopRoutine(comboRoutine_);
    comboRoutine_ = StartRoutine(ShowCombo(combo));
  } else {
    CountScoreUp();
  }
}

void ScoreDisplay::CountScoreUp() {
  if (scoreText == nullptr) return;
  scoreCount_.Kill();
  const std::int32_t score = SafeMemory::GetInt(value_keys::kScore);
  // A score set from outside the cascade (a new game) is shown as it is.
  if (score < shownScore_) shownScore_ = score;
  scoreCount_ = CountUp(
      *scoreText, [](std::int32_t value) { return "Score: \n" + std::to_string(value); },
      shownScore_, score, kScoreCountDuration, [this](std::int32_t value) { shownScore_ = value; });
}

Routine ScoreDisplay::ShowCombo(std::int32_t combo) {
  if (scoreText == nullptr) co_return;
  // The combo owns the label: a count under way would write over it.
  scoreCount_.Kill();
  scoreText->text = "Combo " + std::to_string(combo) + "X!";
  if (comboRed) {
    scoreText->SetMaterial(comboRed);
    comboRed->underlayColor = Color{ComboUnderlayRed(combo), 0, 0, 255};
  }

  SceneObject& labelObject = scoreText->sceneObject();
  // A shake ends where it began; one cut short by a newer combo is put back first so that
  // the label never creeps away from its place.
  if (comboShake_.IsActive()) {
    comboShake_.Kill();
    if (scoreRest_) SetAnchoredOrLocalPosition(labelObject, *scoreRest_);
  }
  scoreRest_ = AnchoredOrLocalPosition(labelObject);
  comboShake_ = ShakeAnchoredOrLocalPosition(
      labelObject,
      ShakeSettings::Steady(1.0, ShakeStrength(15.0f * static_cast<float>(combo)), 1000));
  co_await Wait::For(comboShake_);

  if (defaultMaterial) scoreText->SetMaterial(defaultMaterial);
  CountScoreUp();
}

}  // namespace vantrel
