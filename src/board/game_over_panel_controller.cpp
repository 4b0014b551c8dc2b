/*
 * Plays the notice as one routine: activate, grow to the active tile size, hold, shrink to the
 * spawn size, deactivate. Each scaling kills the one before it in scalingTween, so two never pull
 * at the panel together.
 */
#include "board/game_over_panel_controller.h"

#include "board/tile_view.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform_tweens.h"

namespace vantrel {

Routine GameOverPanelController::Animate() {
  sceneObject().SetActive(true);
  ScaleUp();
  co_await Wait::For(scalingTween);
  co_await Wait::Seconds(kHoldSeconds);
  ScaleDown();
  co_await Wait::For(scalingTween);
  sceneObject().SetActive(false);
}

void GameOverPanelController::ScaleUp() {
  scalingTween.Kill();
  scalingTween = TweenScale(sceneObject(), TileView::ACTIVE_SIZE, kScaleDuration, Ease::OutCubic);
}

void GameOverPanelController::ScaleDown() {
  scalingTween.Kill();
  scalingTween = TweenScale(sceneObject(), TileView::SPAWN_SIZE, kScaleDuration, Ease::InCubic);
}

void GameOverPanelController::StopAnimation() {
  // Paused, not killed: the panel stays at the size it has reached.
  if (scalingTween.IsActive() && scalingTween.IsPlaying()) scalingTween.Pause();
  if (notificationRoutine) engine().routines().Stop(notificationRoutine);
}

}  // namespace vantrel
