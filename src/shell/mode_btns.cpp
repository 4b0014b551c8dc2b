/*
 * Takes a main-menu click to a game. StartSceneChange decides whether the click counts, and
 * AnimateSceneChange then clears the menu step by step before requesting "Game" with the button's
 * own mode. A null reference skips its step, so a button without a loader still animates but loads
 * nothing.
 */
#include "shell/mode_btns.h"

#include "platform/engine/button.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/particle_system.h"
#include "platform/log/log.h"
#include "shell/background_mover.h"
#include "shell/scaling_object_controller.h"
#include "shell/scene_load_manager.h"

namespace vantrel {

void ModeBtn::OnCreate() {
  LoaderScript = SceneLoadManager::Find(engine().scenes());
  if (LoaderScript == nullptr) LogWarning("The mode button found no scene loader");
  if (auto* button = gameObject().GetComponent<Button>()) {
    button->onClick.AddListener([this] { StartSceneChange(); });
  }
}

std::vector<RequiredReference> ModeBtn::RequiredReferences() const {
  return {{"menuController", menuController},
          {"bgMover", bgMover},
          {"rainController", rainController},
          {"LoaderScript", LoaderScript}};
}

void ModeBtn::StartSceneChange() {
  // A menu that shrinks while the rain still falls is changing over to the settings, which
  // would switch this button off half-way through its leave.
  const bool atRest = menuController == nullptr || menuController->AtFullSize();
  // Both conditions are needed: a menu below full size with the rain already stopped is this
  // button's own leave, and a repeated click passes. Without a rainController the two cases can't
  // be told apart, and the click passes too.
  if (!atRest && rainController != nullptr && rainController->isPlaying()) return;
  StartRoutine(AnimateSceneChange());
}

Routine ModeBtn::AnimateSceneChange() {
  // Stopped before the menu shrinks, because StartSceneChange reads falling rain beside a
  // shrinking menu as the change to the settings.
  if (rainController != nullptr) rainController->Stop();
  if (menuController != nullptr) co_await menuController->ScaleOut();
  if (bgMover != nullptr) co_await bgMover->MoveBackground();
  if (LoaderScript != nullptr) LoaderScript->WrapLoadScene("Game", mode_);
}

}  // namespace vantrel
