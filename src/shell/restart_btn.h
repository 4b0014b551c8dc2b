#pragma once

#include "platform/engine/script.h"
#include "platform/routines/routine.h"

namespace vantrel {

class AnalyticsClient;
class GamePanelController;
class MenuOpener;
class SceneLoadManager;

// The in-game menu's restart button: slides the menu away and plays the same mode again.
class RestartBtn : public Script {
 public:
  MenuOpener* menuOpener = nullptr;
  // Nothing reads it; kept so the scene data stays complete.
  GamePanelController* gamePanel = nullptr;
  // Found by the tag "SceneLoadManager" when the button is created.
  SceneLoadManager* LoaderScript = nullptr;
  // Receives the design event of a finished game (none is sent without one).
  AnalyticsClient* analytics = nullptr;

  void OnCreate() override;
  std::vector<RequiredReference> RequiredReferences() const override;
  // The click handler.
  void RestartBtnWrapper();
  Routine RestartBtnSceneLoad();
};

// Leaving a game that is still running counts as giving it up; leaving a finished one is a
// design event of its own. Shared by the restart and main-menu buttons.
void ReportLeavingGame(MenuOpener& menuOpener, AnalyticsClient* analytics);

}  // namespace vantrel
