/*
 * Restarts the running mode from the in-game menu: the click claims the leave from the menu, and a
 * routine then waits, slides the menu off, reports the leave and reloads the scene.
 */
#include "shell/restart_btn.h"

#include "modes/game_mode_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/log/log.h"
#include "platform/services/analytics_client.h"
#include "shell/menu_opener.h"
#include "shell/scene_load_manager.h"

namespace vantrel {

void ReportLeavingGame(MenuOpener& menuOpener, AnalyticsClient* analytics) {
  GameModeManager* modes = menuOpener.gameModeManager;
  if (TrackerGameOver(modes)) {
    if (analytics != nullptr) analytics->Send(DesignEvent{"AfterGame:Button:MainMenu"});
    return;
  }
  // Set before the event is fired, so that the flag already stands when the event is made.
  if (modes != nullptr) modes->playerGaveUp = true;
  menuOpener.FireGameOverAnalyticsEvent();
}

void RestartBtn::OnCreate() {
  LoaderScript = SceneLoadManager::Find(engine().scenes());
  if (LoaderScript == nullptr) LogWarning("The restart button found no scene loader");
}

std::vector<RequiredReference> RestartBtn::RequiredReferences() const {
  return {{"menuOpener", menuOpener}, {"gamePanel", gamePanel}, {"LoaderScript", LoaderScript}};
}

void RestartBtn::RestartBtnWrapper() {
  // A refused BeginLeaving() drops the click before a routine starts.
  if (menuOpener == nullptr || !menuOpener->BeginLeaving()) return;
  // The menu carries the leave (see MenuOpener::BeginLeaving).
  engine().routines().Start(RestartBtnSceneLoad(), menuOpener);
}

Routine RestartBtn::RestartBtnSceneLoad() {
  co_await menuOpener->LetEndingFinish();
  co_await menuOpener->SlideOffScreenAnimation();
  // Reported before the reload, because the report reads the mode manager of the game being left.
  ReportLeavingGame(*menuOpener, analytics);
  if (LoaderScript != nullptr) LoaderScript->ReloadScene();
}

}  // namespace vantrel
