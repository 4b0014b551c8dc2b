/*
 * Grows and shrinks an object with one tween at a time, held in `scaling_`, while `shrinking_`
 * tells its direction. OnCreate() may first set a handed-over scale, from which OnFirstFrame()
 * decides whether to grow.
 */
#include "shell/scaling_object_controller.h"

#include <array>

#include "board/tile_view.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform_tweens.h"
#include "shell/scene_load_manager.h"

namespace vantrel {

// The result indexes gamePanelScales, so the order here must match the order in which that list is
// filled: "ScoreTxt" gives 2.
int ScalingObjectController::HandOverIndex(std::string_view objectName) {
  static constexpr std::array<std::string_view, 6> kNames = {
      "MenuBtn", "MuteBtn", "ScoreTxt", "ObjectiveTxt", "EndGameBtn", "CurrencyTxt"};
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == objectName) return static_cast<int>(i);
  }
  return -1;
}

void ScalingObjectController::OnCreate() {
  const int index = HandOverIndex(sceneObject().name());
  if (index < 0) return;
  const SceneLoadManager* loader = SceneLoadManager::Find(engine().scenes());
  if (loader == nullptr || static_cast<std::size_t>(index) >= loader->gamePanelScales.size()) {
    return;
  }
  transform().SetLocalScale(loader->gamePanelScales[static_cast<std::size_t>(index)]);
}

void ScalingObjectController::OnFirstFrame() {
  // An element handed over at (1, 1, 1) stays as it is; one handed over at zero grows in.
  if (scaleUpOnStart && !(transform().localScale() == FullScale())) {
    StartRoutine(ScaleIn());
  }
}

void ScalingObjectController::SetFullSize(float scale) {
  if (scale == fullSize_) return;
  // Both states are read before `fullSize_` changes, because FullScale() is computed from it. A
  // panel resting at 1 that is given 1.2 jumps to 1.2; a shrunken one waits for its next
  // ScaleIn().
  const bool growing = IsScaling() && !shrinking_;
  const bool shown = !IsScaling() && transform().localScale() == FullScale();
  fullSize_ = scale;
  if (!growing && !shown) return;
  scaling_.Kill();
  transform().SetLocalScale(FullScale());
}

bool ScalingObjectController::AtFullSize() const {
  constexpr float kNearlyOne = 0.999f;
  const Vector3 scale = transform().localScale();
  const float least = kNearlyOne * fullSize_;
  // `shrinking_` stays set after a shrink has ended, so it counts only while the tween is active.
  // With a full size of 1.2, x and y must exceed 1.1988.
  return !(shrinking_ && IsScaling()) && scale.x > least && scale.y > least;
}

Routine ScalingObjectController::ScaleIn() {
  scaling_.Kill();
  shrinking_ = false;
  scaling_ = TweenScale(sceneObject(), FullScale(), fadeDuration, Ease::OutCubic);
  co_await Wait::For(scaling_);
}

Routine ScalingObjectController::ScaleOut() {
  scaling_.Kill();
  shrinking_ = true;
  scaling_ = TweenScale(sceneObject(), TileView::SPAWN_SIZE, fadeDuration, Ease::InCubic);
  co_await Wait::For(scaling_);
}

bool ScalingObjectController::IsScaling() const { return scaling_.IsActive(); }

bool ScalingObjectController::IsFullyShown() const {
  return sceneObject().ActiveInTree() && AtFullSize();
}

}  // namespace vantrel
