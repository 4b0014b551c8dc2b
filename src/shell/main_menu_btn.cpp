/*
 * Leaves a running game for another scene, with one path for the click handler and for outside
 * callers of LeaveFor. LeaveFor claims the leave on the menu, then starts the routine that waits
 * out an ending, clears the screen, reports the game and hands over to the scene loader.
 */
#include "shell/main_menu_btn.h"

#include <utility>

#include "board/game_panel_controller.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/log/log.h"
#include "shell/background_mover.h"
#include "shell/menu_opener.h"
#include "shell/restart_btn.h"
#include "shell/scene_load_manager.h"

namespace vantrel {

void MainMenuBtn::OnCreate() {
  LoaderScript = SceneLoadManager::Find(engine().scenes());
  if (LoaderScript == nullptr) LogWarning("The main-menu button found no scene loader");
}

std::vector<RequiredReference> MainMenuBtn::RequiredReferences() const {
  return {{"menuOpener", menuOpener},
          {"bgMover", bgMover},
          {"hudController", hudController},
          {"LoaderScript", LoaderScript}};
}

void MainMenuBtn::MainMenuBtnWrapper() { LeaveFor("Menu", GameMode::None, false); }

void MainMenuBtn::LeaveFor(std::string sceneName, GameMode gameMode, bool startedByAd) {
  if (menuOpener == nullptr || !menuOpener->BeginLeaving()) return;
  // The menu carries the leave (see MenuOpener::BeginLeaving).
  engine().routines().Start(MainMenuBtnSceneLoad(std::move(sceneName), gameMode, startedByAd),
                            menuOpener);
}

// The name is taken by value because the routine outlives its caller: a reference could dangle
// after the first wait.
Routine MainMenuBtn::MainMenuBtnSceneLoad(std::string sceneName, GameMode gameMode,
                                          bool startedByAd) {
  co_await menuOpener->LetEndingFinish();
  // The HUD shrinks beside the slide; nothing waits for it.
  if (hudController != nullptr) {
    engine().routines().Start(hudController->Minimize(), hudController);
  }
  // Must follow LetEndingFinish: the slide picks its objects when it starts, and the score panel
  // is among them only once the game is over.
  co_await menuOpener->SlideOffScreenAnimation();
  if (bgMover != nullptr) co_await bgMover->MoveBackground();
  ReportLeavingGame(*menuOpener, analytics);
  if (LoaderScript != nullptr) {
    LoaderScript->WrapLoadScene(std::move(sceneName), gameMode, startedByAd);
  }
}

}  // namespace vantrel
