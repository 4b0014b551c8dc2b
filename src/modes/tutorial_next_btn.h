#pragma once

#include <vector>

#include "platform/engine/script.h"
#include "platform/routines/routine.h"

namespace vantrel {

class BoardController;
class EndGameBtn;
class GameModeManager;
class SceneObject;

// The continue button of the tutorial's message: closes the message and gives the board
// back for the section's task, or at the last section ends the tutorial.
class TutorialNextBtn : public Script {
 public:
  SceneObject* tutorialPanel = nullptr;        // scene
  GameModeManager* gameModeManager = nullptr;  // scene
  BoardController* boardController = nullptr;  // scene
  EndGameBtn* endGameBtn = nullptr;            // scene
  RoutineHandle continueTutorial;

  std::vector<RequiredReference> RequiredReferences() const override;
  // The press handler; a press while the last one is still being handled is dropped.
  void WrapContinueTutorial();
  Routine ContinueTutorial();
};

}  // namespace vantrel
