#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/engine/renderers.h"
#include "platform/engine/script.h"
#include "platform/routines/tween.h"

namespace vantrel {

class BoardController;
class SceneObject;

// The cascade step called out in large type over the board: "×2", "×3" … for each step from
// the second, the larger the higher the step. It pops up to its size, holds and fades; with
// reduced motion it shows at its size at once. Its object lies in the world where the board
// does, apart from the board's own children. Gone at once when the menu takes the board.
class ComboCallout : public Script {
 public:
  // The first step that is called out.
  static constexpr std::int32_t kFirstStep = 2;
  // Seconds a callout shows, the share of them it grows in, and the share it fades in.
  static constexpr double kShowDuration = 1.0;
  static constexpr float kGrowShare = 0.25f;
  static constexpr float kFadeShare = 0.3f;
  // The size of the first callout, the growth per later step and the largest size.
  static constexpr float kBaseScale = 1.0f;
  static constexpr float kScalePerStep = 0.2f;
  static constexpr float kMaxScale = 2.0f;

  BoardController* bc = nullptr;                  // scene
  std::shared_ptr<FontMaterial> calloutMaterial;  // scene

  std::vector<RequiredReference> RequiredReferences() const override;
  void OnFirstFrame() override;
  void OnFrame() override;
  // Follows the menu only, which brings frames of its own.
  bool WantsFrames() const override { return false; }

  // Calls out `step` if it is one that is called out; a newer call replaces an older one.
  void Show(std::int32_t step);
  // The step on screen, or nothing.
  std::optional<std::int32_t> shownStep() const;
  // The size a step's callout comes to rest at.
  static float RestScale(std::int32_t step);

 private:
  void Hide();

  SceneObject* object_ = nullptr;
  TextLabel* label_ = nullptr;
  std::int32_t step_ = 0;
  TweenHandle show_;
};

}  // namespace vantrel
