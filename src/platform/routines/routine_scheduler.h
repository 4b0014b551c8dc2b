#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/routines/coroutine.h"
#include "platform/routines/game_clock.h"
#include "platform/routines/routine.h"

namespace vantrel {

// Runs started routines and resumes them when their waits are over. Each routine belongs to
// an owner (the script that started it), so that all of an owner's routines can be stopped
// when it is destroyed or deactivated.
//
// In the frame: clock.BeginFrame(dt) first; ResumeDue() after the tweens have advanced;
// ResumeEndOfFrame() after drawing. Stopping is safe at any time, also from inside a
// routine (itself or another): a routine that stops itself runs on to its next wait and is
// destroyed there; any other routine is destroyed at once, with the children it awaits.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(const GameClock& clock);
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine at once up to its first wait. An empty routine gives an empty handle.
  RoutineHandle Start(Routine routine, const void* owner);
  void Stop(const RoutineHandle& handle);
  void StopOwnedBy(const void* owner);

  // Resumes every routine whose wait (seconds, frame, condition, tween, routine) is over, in
  // the order they were started; a routine whose awaited routine finishes during the pass
  // resumes in the same pass.
  void ResumeDue();
  // Resumes the routines waiting for the end of this frame.
  void ResumeEndOfFrame();

  // The earliest game time at which a waiting routine may resume: now for one that waits
  // for a frame, the end of a frame or a condition, the end of the shortest timed wait,
  // else infinity (routines waiting for tweens or other routines go on when those end).
  double NextResumeTime() const;

  // Routines started and not yet finished or stopped.
  std::size_t RunningCount() const;

  const GameClock& Clock() const { return clock_; }

 private:
  // Records the wait of a routine that reached co_await; false when it need not suspend.
  bool Suspend(detail::RoutineRun& run, coroutine_handle<Routine::promise_type> leaf, Wait wait);
  void Step(const std::shared_ptr<detail::RoutineRun>& run);
  void Finish(detail::RoutineRun& run);
  bool IsDue(const detail::RoutineRun& run) const;
  void RemoveFinished();

  const GameClock& clock_;
  std::vector<std::shared_ptr<detail::RoutineRun>> runs_;
  int passDepth_ = 0;
  bool inEndOfFramePass_ = false;
  bool finishedDuringPass_ = false;
  bool shuttingDown_ = false;

  friend class Wait;
};

}  // namespace vantrel
