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
// the background away and asks the loader for a game of its mode. A second click replays
// the animation; its request, made while the first load runs, is dropped by the loader. A
// click while the menu changes over to the settings is ignored.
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
