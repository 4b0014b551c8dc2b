#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/script.h"
#include "platform/engine/vector.h"
#include "platform/routines/routine.h"
#include "platform/routines/tween.h"

namespace vantrel {

struct FontMaterial;
class TextLabel;

// The score label of the game: it counts up to each new score, and calls out a combo in red
// on a shaking label before it shows the score again.
class ScoreDisplay : public Script {
 public:
  std::shared_ptr<FontMaterial> comboRed;         // scene
  std::shared_ptr<FontMaterial> defaultMaterial;  // scene
  TextLabel* scoreText = nullptr;                 // scene
  // Seconds the score label takes to count up to a new score.
  static constexpr double kScoreCountDuration = 0.4;

  std::vector<RequiredReference> RequiredReferences() const override;

  // Scores one step of `add` tiles at `combo` and shows the result on the score label.
  void AddScore(std::int32_t add, std::int32_t combo);
  // Shows the score of the store: a combo of 2 or more is called out first.
  void ShowScore(std::int32_t combo);
  // "Combo {0}X!" on a shaking, red score label, then the score again.
  Routine ShowCombo(std::int32_t combo);
  // The underlay red of the combo display for `combo`.
  static std::uint8_t ComboUnderlayRed(std::int32_t combo);

 private:
  // The score label counts from what it shows to the score.
  void CountScoreUp();

  RoutineHandle comboRoutine_;
  TweenHandle scoreCount_;
  std::int32_t shownScore_ = 0;
  TweenHandle comboShake_;
  std::optional<Vector2> scoreRest_;
};

}  // namespace vantrel
