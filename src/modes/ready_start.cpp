/*
 * Plays the opening countdown as one routine, started on the first frame: the panel slides in,
 * holds, slides out, and then the tutorial message or the board opens. The waits are counted frame
 * by frame so that the menu's hold can stop them, while each slide is a tween kept in slideTween
 * for the menu to pause. The object switches itself off as the very last step, because hiding an
 * object stops the routines running on it.
 */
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

// The scene is drawn before the window's layout reaches it: hidden until it has been parked
// for the window.
void ReadyStart::OnCreate() { SetEnableReadyPanel(false); }

void ReadyStart::OnFirstFrame() { StartRoutine(ReadyAnimation()); }

void ReadyStart::ParkBeyondLeftEdge() {
  SetWorldX(sceneObject(), WorldXBeyond(sceneObject(), WindowEdge::Left));
}

std::vector<RequiredReference> ReadyStart::RequiredReferences() const {
  return {{"gameModeManager", gameModeManager},
          {"menuOpener", menuOpener},
          {"boardController", boardController}};
}

bool ReadyStart::MenuHolds() const { return menuOpener != nullptr && menuOpener->HoldsBoard(); }

// A frame's time is added after it has passed, and only if the menu lets go of the board. With
// frames of 0.25 s, a wait of 0.5 s ends after two free frames, however many held ones lie between
// them.
Routine ReadyStart::WaitWhileMenuStill(double seconds, bool parked) {
  double elapsed = 0.0;
  bool first = true;
  while (elapsed < seconds) {
    co_await Wait::NextFrame();
    // A window resized meanwhile moves the edge it waits beyond.
    if (parked) {
      ParkBeyondLeftEdge();
      // The panel may appear only once it has been parked, so this follows the parking of the
      // first frame. If the menu holds the board in that frame, this wait leaves the panel hidden.
      if (first && !MenuHolds()) SetEnableReadyPanel(true);
    }
    first = false;
    if (!MenuHolds()) elapsed += engine().deltaTime();
  }
}

Routine ReadyStart::ReadyAnimation() {
  co_await WaitWhileMenuStill(kFirstWait, true);
  slideTween = TweenWorldXOf(sceneObject(), 0.0f, kSlideDuration, Ease::OutBack);
  co_await Wait::For(slideTween);
  AudioManager::PlayEffect(engine().scenes(), kCountdownSound);
  co_await WaitWhileMenuStill(kHoldWait);
  // The target is worked out when the slide starts, so it fits the window as it is now, not as it
  // was at the slide in.
  slideTween = TweenWorldXOf(sceneObject(), WorldXBeyond(sceneObject(), WindowEdge::Right),
                             kSlideDuration, Ease::InBack);
  co_await Wait::For(slideTween);
  co_await WaitWhileMenuStill(kLastWait);
  // From here CountdownOver() answers true, although the message or the board has yet to open.
  ready = true;

  // The tutorial opens with its first message and keeps the board hidden until continue;
  // every other game shows its board.
  if (GameModeManager::mode == GameMode::Tutorial && gameModeManager != nullptr) {
    gameModeManager->tutorialOpens = true;
    co_await gameModeManager->ShowTutorialMessage(true);
    // Set before tutorialOpens is cleared, so that there is no moment at which the message counts
    // as neither opening nor shown.
    gameModeManager->tutorialShown = true;
    gameModeManager->tutorialOpens = false;
  } else if (boardController != nullptr) {
    boardController->SetEnableBoard(true);
    // This comes before the wait, which takes the scaling sequence as it stands afterwards.
    boardController->ScaleTilesUp();
    co_await Wait::For(boardController->scalingSequence());
  }
  // While the menu holds the board the clock is not started here; a Timer also starts when it is
  // told that the board was let go.
  if (GameModeManager::mode == GameMode::TimeAttack && !MenuHolds() && gameModeManager != nullptr) {
    if (gameModeManager->tracker != nullptr) gameModeManager->tracker->OnCountdownEnd();
  }
  sceneObject().SetActive(false);
}

void ReadyStart::ScaleReadyTo(float size) {
  // Ends a scaling still under way, so that two tweens never pull the same scale towards different
  // sizes.
  scalingTween.Kill();
  scalingTween =
      TweenScale(sceneObject(), {size, size, size}, INITIAL_SCALE_DURATION, Ease::InOutSine);
}

void ReadyStart::ScaleReadyUp() { ScaleReadyTo(1.0f); }

void ReadyStart::ScaleReadyDown() { ScaleReadyTo(0.0f); }

void ReadyStart::SetEnableReadyPanel(bool enabled) {
  for (const auto& child : sceneObject().children()) {
    // Only the first label found is switched; the search stops there.
    if (auto* label = child->GetComponentInChildren<TextLabel>(true)) {
      label->SetEnabled(enabled);
      break;
    }
  }
  if (auto* image = sceneObject().GetComponent<Image>()) image->SetEnabled(enabled);
}

}  // namespace vantrel
