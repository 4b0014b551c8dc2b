#pragma once

#include "platform/engine/script.h"
#include "rules/game_mode.h"

namespace vantrel {

class BoardController;
class EndGameBtn;
class GameObject;
class ObjectiveTracker;

// The mode controller of a game scene. On creation it takes the mode chosen in the main menu
// from the scene loader (tag "SceneLoadManager"), publishes it process-wide as
// GameModeManager::mode (held in the rules-level base so the rules can read it too) and
// enables the tracker of that mode, found on its child 1.
class GameModeManager : public Script, public GameModeManagerState {
 public:
  // The enabled tracker; the one set in the scene when the mode is None.
  ObjectiveTracker* tracker = nullptr;
  // The tutorial's message panel and its state, read by the menu and the countdown.
  GameObject* TutorialPanel = nullptr;
  bool tutorialShown = false;
  bool tutorialOpens = false;
  EndGameBtn* endGameBtn = nullptr;
  // Set when the player gives the game up or leaves it.
  bool playerGaveUp = false;
  BoardController* boardController = nullptr;

  void OnCreate() override;
  std::vector<RequiredReference> RequiredReferences() const override;
  // Picks and enables the tracker of GameModeManager::mode.
  void UpdateSceneForMode();
  // Pauses (true) or resumes (false) the Time Attack clock; nothing in other modes or once
  // the time is up.
  void TimerPauseSafe(bool enabled);
};

// The running tracker of `modes` reports the game over; false without a mode controller or
// without a tracker.
bool TrackerGameOver(const GameModeManager* modes);

}  // namespace vantrel
