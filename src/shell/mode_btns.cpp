/*
 * Starts a game from a mode button: the rain stops, the menu shrinks, the background moves, and
 * the loader is asked for the game scene with the chosen mode. Buttons under one menuController
 * share a single leave, so a press first looks for a routine already running on any of them.
 */
#include "shell/mode_btns.h"

#include <algorithm>
#include <vector>

#include "platform/engine/button.h"
#include "platform/engine/engine.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/scene_object.h"
#include "platform/log/log.h"
#include "shell/background_mover.h"
#include "shell/scaling_object_controller.h"
#include "shell/scene_load_manager.h"

namespace vantrel {

void ModeBtn::OnCreate() {
  LoaderScript = SceneLoadManager::Find(engine().scenes());
  if (LoaderScript == nullptr) LogWarning("The mode button found no scene loader");
  if (auto* button = sceneObject().GetComponent<Button>()) {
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
  std::vector<ModeBtn*> modes{this};
  if (menuController != nullptr) {
    modes = menuController->sceneObject().GetComponentsInChildren<ModeBtn>(true);
  }
  // A leave under way skips the full-size test below, since its own ScaleOut takes the menu off
  // full size.
  const auto leaving = std::find_if(modes.begin(), modes.end(),
                                    [](const ModeBtn* mode) { return mode->leave_.IsRunning(); });
  // A menu that is not at rest grows in, or shrinks for a panel that would switch this
  // button off half-way through its leave.
  if (leaving == modes.end() && menuController != nullptr && !menuController->AtFullSize()) {
    return;
  }
  // The first choice wins: if A is leaving and B is pressed, B takes over the animation but still
  // loads A's mode.
  leaveMode_ = leaving != modes.end() ? (*leaving)->leaveMode_ : mode_;
  // Stopped before the new routine starts; two running at once would each reach WrapLoadScene.
  for (ModeBtn* mode : modes) {
    if (mode->leave_.IsRunning()) mode->StopRoutine(mode->leave_);
  }
  leave_ = StartRoutine(AnimateSceneChange());
}

Routine ModeBtn::AnimateSceneChange() {
  if (rainController != nullptr) rainController->Stop();
  if (menuController != nullptr) co_await menuController->ScaleOut();
  if (bgMover != nullptr) co_await bgMover->MoveBackground();
  if (LoaderScript != nullptr) LoaderScript->WrapLoadScene("Game", leaveMode_);
}

}  // namespace vantrel
