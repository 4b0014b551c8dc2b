#pragma once

#include <cstdint>
#include <string>

#include "modes/objective_tracker.h"
#include "platform/routines/routine.h"
#include "platform/routines/tween.h"

namespace vantrel {

// The clock of Time Attack, in tenths of a second under "time" in the value store, shown on
// the label of its own object.
class Timer : public ObjectiveTracker {
 public:
  static constexpr int INITIAL_TIME = 1200;
  static constexpr int kRedTime = 200;
  static constexpr int kShakeTime = 100;
  static constexpr double kTick = 0.1;

  // True while the counter routine runs.
  bool playing = false;
  // Tenths the clock has run in this game (Overtime's included).
  int tenthsPlayed = 0;
  RoutineHandle counter;

  // "time" = 1200 and the label shows 120.0; the clock waits for StartTimer().
  void OnFirstFrame() override;

  void StartTimer();
  void StopTimer();
  void SetEnableTimer(bool enabled);
  // The tick: every full tenth takes one off "time"; a new start waits a whole tenth.
  Routine MsCounter();
  // Shakes the label for a tenth and again, as long as time is left; one loop at a time.
  void StartShakeTween();
  // The label shows "time" in seconds and tenths.
  void ShowTime();

  void OnCountdownEnd() override { StartTimer(); }
  void OnObjectiveRaised(std::int32_t gain) override;
  // "Time left:\n{0}.{1}" of `time` tenths.
  static std::string TimeText(std::int32_t time);
  // A held board stops the clock; let go, it runs on.
  void OnBoardHeld(bool held) override { SetEnableTimer(!held); }

 private:
  void ShakeOnce();
  TweenHandle shakeTween_;
};

}  // namespace vantrel
