#pragma once

#include "platform/engine/script.h"
#include "platform/routines/routine.h"
#include "rules/game_mode.h"

namespace vantrel {

class BackgroundMover;
class ParticleSystem;
class ScalingObjectController;
class SceneLoadManager;

// A mode button of the main menu: on a click it stops the rain, shrinks the menu, slides
// the background away and asks the loader for a game of its mode. A click while the menu is
// not at rest (growing in, or shrinking for the settings or the store) is ignored, whether
// the rain falls or not. A second click on a mode button during the leave replays the
// animation from where it stands, in place of the leave under way, and asks for the mode of
// the first click: one load, and nothing cut short.
class ModeBtn : public Script {
 public:
  ScalingObjectController* menuController = nullptr;
  BackgroundMover* bgMover = nullptr;
  ParticleSystem* rainController = nullptr;
  // Found by the tag "SceneLoadManager" when the button is created.
  SceneLoadManager* LoaderScript = nullptr;

  // Finds the loader and registers the click handler on the button of its object.
  void OnCreate() override;
  std::vector<RequiredReference> RequiredReferences() const override;
  Routine AnimateSceneChange();

 protected:
  explicit ModeBtn(GameMode mode) : mode_(mode) {}
  void StartSceneChange();

 private:
  GameMode mode_;
  // The leave this button runs, and the mode it asks for.
  RoutineHandle leave_;
  GameMode leaveMode_ = GameMode::None;
};

class TimeAttackBtn : public ModeBtn {
 public:
  TimeAttackBtn() : ModeBtn(GameMode::TimeAttack) {}
  void TimeAttackBtnWrapper() { StartSceneChange(); }
};

class LimitedTurnsBtn : public ModeBtn {
 public:
  LimitedTurnsBtn() : ModeBtn(GameMode::LimitedTurns) {}
  void LimitedTurnsBtnWrapper() { StartSceneChange(); }
};

class TutorialBtn : public ModeBtn {
 public:
  TutorialBtn() : ModeBtn(GameMode::Tutorial) {}
  void TutorialBtnWrapper() { StartSceneChange(); }
};

}  // namespace vantrel
