#pragma once

#include <string>

#include "platform/engine/script.h"
#include "platform/routines/routine.h"
#include "rules/game_mode.h"

namespace vantrel {

class AnalyticsClient;
class BackgroundMover;
class GamePanelController;
class MenuOpener;
class SceneLoadManager;

// The in-game menu's main-menu button: shrinks the HUD, slides the menu away, draws the
// menu's background over the game and leaves for the main menu, reporting a game left
// before its end as given up. A pressed advertisement's offer leaves the same way, for the
// scene it promotes.
class MainMenuBtn : public Script {
 public:
  MenuOpener* menuOpener = nullptr;
  BackgroundMover* bgMover = nullptr;
  GamePanelController* hudController = nullptr;
  // Found by the tag "SceneLoadManager" when the button is created.
  SceneLoadManager* LoaderScript = nullptr;
  // Receives the design event of a finished game (none is sent without one).
  AnalyticsClient* analytics = nullptr;

  void OnCreate() override;
  std::vector<RequiredReference> RequiredReferences() const override;
  // The click handler.
  void MainMenuBtnWrapper();
  // Leaves the game as the main-menu button does, for that scene; dropped when the game is
  // being left already.
  void LeaveFor(std::string sceneName, GameMode gameMode, bool startedByAd);
  Routine MainMenuBtnSceneLoad(std::string sceneName, GameMode gameMode, bool startedByAd);
};

}  // namespace vantrel
