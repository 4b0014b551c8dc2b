#pragma once

#include "board/countdown_state.h"
#include "platform/engine/script.h"
#include "platform/routines/routine.h"
#include "platform/routines/tween.h"

namespace vantrel {

class BoardController;
class GameModeManager;
class MenuHold;

// The ready countdown that opens every game: its panel slides in from beyond the window's left
// edge, holds and slides out beyond its right edge, then the board grows and, in Time Attack,
// the clock starts. Its waits stand still while the in-game menu is open or moving. The panel
// object carries a UiRect and an Image, and its label is the first label among its children.
class ReadyStart : public Script, public CountdownState {
 public:
  static constexpr double INITIAL_SCALE_DURATION = 0.2;
  static constexpr double kSlideDuration = 0.4;

  // False until the countdown has finished.
  bool ready = false;
  GameModeManager* gameModeManager = nullptr;
  MenuHold* menuOpener = nullptr;
  BoardController* boardController = nullptr;
  TweenHandle scalingTween;
  // The panel's current slide; the menu pauses it while it opens during the countdown.
  TweenHandle slideTween;

  void OnCreate() override;
  void OnFirstFrame() override;
  bool CountdownOver() const override { return ready; }
  std::vector<RequiredReference> RequiredReferences() const override;
  Routine ReadyAnimation();
  void ScaleReadyUp();
  void ScaleReadyDown();
  // Shows or hides the panel's label and background; the countdown keeps running.
  void SetEnableReadyPanel(bool enabled);

 private:
  bool MenuHolds() const;
  // Counts only the frames in which the menu does not hold the board; `parked` keeps the panel
  // beyond the window's left edge meanwhile.
  Routine WaitWhileMenuStill(double seconds, bool parked = false);
  void ParkBeyondLeftEdge();
  void ScaleReadyTo(float size);
};

}  // namespace vantrel
