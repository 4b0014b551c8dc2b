#pragma once

#include "platform/engine/script.h"
#include "platform/routines/routine.h"
#include "platform/routines/tween.h"

namespace vantrel {

// The dead-board notice panel: it grows, holds and shrinks away; inactive otherwise.
class GameOverPanelController : public Script {
 public:
  static constexpr double kScaleDuration = 0.5;
  static constexpr double kHoldSeconds = 0.5;

  TweenHandle scalingTween;
  // The running dead-board notification routine of the board; the board's cascade keeps it
  // here when it starts the notice.
  RoutineHandle notificationRoutine;
  // True while the dead-board notification runs; set and cleared by the board.
  bool isShowing = false;

  Routine Animate();
  void ScaleUp();
  void ScaleDown();
  void StopAnimation();
};

}  // namespace vantrel
