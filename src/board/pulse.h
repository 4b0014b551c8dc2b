#pragma once

#include <functional>

#include "platform/routines/routine.h"
#include "platform/routines/tween.h"

namespace vantrel {

class Script;

// Steps a second of a gentle pulse over a board at rest: smooth to the eye at its pace, and
// the loop rests between the steps.
constexpr double kGentlePulseStepRate = 24.0;

// A value from 0 to 1 that pulses while it is on: it eases up to 1 and back to 0, `half`
// seconds each way (in-out sine), again and again. Off, it rests at 1. Its routine and tween
// belong to the script that runs it.
class Pulse {
 public:
  explicit Pulse(double half) : half_(half) {}

  // On (from off), the pulse starts at 0 and `show` hears every value; off, it stops and the
  // value is 1. `show` is called once at the end either way.
  void Run(Script& owner, bool on, const std::function<void()>& show);
  float value() const { return value_; }

 private:
  Routine Pulsing(Script& owner, std::function<void()> show);

  double half_;
  float value_ = 1.0f;
  RoutineHandle routine_;
  TweenHandle tween_;
};

}  // namespace vantrel
