#pragma once

#include "platform/engine/script.h"
#include "platform/routines/routine.h"

namespace vantrel {

class AnalyticsClient;
class GamePanelController;
class MenuOpener;
class SceneLoadManager;

// The in-game menu's main-menu button: shrinks the HUD, slides the menu away and leaves the
// game. There is no main menu scene yet, so for now it opens a new game of the same mode,
// as the restart does; the request becomes ("Menu", None) once the menu exists.
class MainMenuBtn : public Script {
 public:
  MenuOpener* menuOpener = nullptr;
  GamePanelController* hudController = nullptr;
  // Found by the tag "SceneLoadManager" when the button is created.
  SceneLoadManager* LoaderScript = nullptr;
  // Receives the design event of a finished game (none is sent without one).
  AnalyticsClient* analytics = nullptr;

  void OnCreate() override;
  std::vector<RequiredReference> RequiredReferences() const override;
  // The click handler.
  void MainMenuBtnWrapper();
  Routine MainMenuBtnSceneLoad();
};

}  // namespace vantrel
