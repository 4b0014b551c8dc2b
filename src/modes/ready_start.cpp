#include "modes/ready_start.h"

#include "board/audio_manager.h"
#include "board/board_controller.h"
#include "board/effect_names.h"
#include "board/menu_hold.h"
#include "modes/game_mode_manager.h"
#include "modes/interface_position.h"
#include "modes/objective_tracker.h"
#include "platform/engine/engine.h"
#include "platform/engine/renderers.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform_tweens.h"

namespace vantrel {
namespace {

constexpr double kFirstWait = 0.3;
constexpr double kHoldWait = 0.5;
constexpr double kLastWait = 0.3;

}  // namespace

void ReadyStart::OnFirstFrame() { StartRoutine(ReadyAnimation()); }

std::vector<RequiredReference> ReadyStart::RequiredReferences() const {
  return {{"gameModeManager", gameModeManager},
          {"menuOpener", menuOpener},
          {"boardController", boardController}};
}

bool ReadyStart::MenuHolds() const { return menuOpener != nullptr && menuOpener->HoldsBoard(); }

Routine ReadyStart::WaitWhileMenuStill(double seconds) {
  double elapsed = 0.0;
  while (elapsed < seconds) {
    co_await Wait::NextFrame();
    if (!MenuHolds()) elapsed += engine().deltaTime();
  }
}

Routine ReadyStart::ReadyAnimation() {
  co_await WaitWhileMenuStill(kFirstWait);
  slideTween = TweenWorldXOf(sceneObject(), 0.0f, kSlideDuration, Ease::OutBack);
  co_await Wait::For(slideTween);
  AudioManager::PlayEffect(engine().scenes(), kCountdownSound);
  co_await WaitWhileMenuStill(kHoldWait);
  // Half the two widths puts a centred panel just beyond its parent's right edge.
  const float parentWidth =
      sceneObject().parent() != nullptr ? RectWidth(*sceneObject().parent()) : 0.0f;
  slideTween = TweenLocalXOf(sceneObject(), (parentWidth + RectWidth(sceneObject())) / 2.0f,
                             kSlideDuration, Ease::InBack);
  co_await Wait::For(slideTween);
  co_await WaitWhileMenuStill(kLastWait);
  ready = true;

  // The tutorial opens with its first message and keeps the board hidden until continue;
  // every other game shows its board.
  if (GameModeManager::mode == GameMode::Tutorial && gameModeManager != nullptr) {
    gameModeManager->tutorialOpens = true;
    co_await gameModeManager->ShowTutorialMessage(true);
    gameModeManager->tutorialShown = true;
    gameModeManager->tutorialOpens = false;
  } else if (boardController != nullptr) {
    boardController->SetEnableBoard(true);
    boardController->ScaleTilesUp();
    co_await Wait::For(boardController->scalingSequence());
  }
  if (GameModeManager::mode == GameMode::TimeAttack && !MenuHolds() && gameModeManager != nullptr) {
    if (gameModeManager->tracker != nullptr) gameModeManager->tracker->OnCountdownEnd();
  }
  sceneObject().SetActive(false);
}

void ReadyStart::ScaleReadyTo(float size) {
  scalingTween.Kill();
  scalingTween =
      TweenScale(sceneObject(), {size, size, size}, INITIAL_SCALE_DURATION, Ease::InOutSine);
}

void ReadyStart::ScaleReadyUp() { ScaleReadyTo(1.0f); }

void ReadyStart::ScaleReadyDown() { ScaleReadyTo(0.0f); }

void ReadyStart::SetEnableReadyPanel(bool enabled) {
  for (const auto& child : sceneObject().children()) {
    if (auto* label = child->GetComponentInChildren<TextLabel>(true)) {
      label->SetEnabled(enabled);
      break;
    }
  }
  if (auto* image = sceneObject().GetComponent<Image>()) image->SetEnabled(enabled);
}

}  // namespace vantrel
