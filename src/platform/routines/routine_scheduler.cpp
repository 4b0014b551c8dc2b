#include "platform/routines/routine_scheduler.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/routines/routine_run.h"

namespace vantrel {

namespace {

// Game time adds up frame steps in floating point; a wait of 0.1 s at 1/60 s per frame must
// end on the sixth frame, not the seventh.
constexpr double kTimeTolerance = 1e-7;

}  // namespace

RoutineScheduler::RoutineScheduler(const GameClock& clock) : clock_(clock) {}

RoutineScheduler::~RoutineScheduler() {
  shuttingDown_ = true;
  // By index: a destructor in a routine frame may still stop other routines.
  for (std::size_t i = 0; i < runs_.size(); ++i) {
    const std::shared_ptr<detail::RoutineRun> run = runs_[i];
    if (!run->done) Finish(*run);
    run->scheduler = nullptr;
  }
}

RoutineHandle RoutineScheduler::Start(Routine routine, const void* owner) {
  if (!routine.handle_ || shuttingDown_) return {};
  auto run = std::make_shared<detail::RoutineRun>();
  run->scheduler = this;
  run->owner = owner;
  run->root = std::exchange(routine.handle_, {});
  run->leaf = run->root;
  run->root.promise().run = run.get();
  runs_.push_back(run);
  Step(run);
  return RoutineHandle(std::move(run));
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
  detail::RoutineRun* run = handle.run_.get();
  if (run == nullptr || run->done || run->scheduler != this) return;
  if (run->running) {
    // Its frame is on the stack; it is destroyed when it next suspends.
    run->stopRequested = true;
    return;
  }
  Finish(*run);
}

void RoutineScheduler::StopOwnedBy(const void* owner) {
  // Over the routines started before the call; stopping one may start others.
  const std::size_t count = runs_.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::shared_ptr<detail::RoutineRun> run = runs_[i];
    if (run->owner == owner) Stop(RoutineHandle(run));
  }
}

bool RoutineScheduler::Suspend(detail::RoutineRun& run,
                               coroutine_handle<Routine::promise_type> leaf, Wait wait) {
  if (run.stopRequested) return true;
  switch (wait.kind_) {
    case Wait::Kind::Until:
      if (!wait.condition_ || wait.condition_()) return false;
      break;
    case Wait::Kind::Tween:
      if (!wait.tween_.IsActive()) return false;
      break;
    case Wait::Kind::Routine:
      if (!wait.routine_.IsRunning()) return false;
      break;
    case Wait::Kind::Seconds:
    case Wait::Kind::NextFrame:
    case Wait::Kind::EndOfFrame:
      break;
  }
  run.leaf = leaf;
  run.waitFrame = clock_.Frame();
  if (wait.kind_ == Wait::Kind::EndOfFrame && inEndOfFramePass_) ++run.waitFrame;
  run.waitUntil = clock_.Now() + wait.seconds_;
  run.wait = std::move(wait);
  return true;
}

void RoutineScheduler::Step(const std::shared_ptr<detail::RoutineRun>& run) {
  if (run->done || run->running) return;
  run->wait.reset();
  run->running = true;
  coroutine_handle<Routine::promise_type> frame = run->leaf;
  frame.resume();
  // A child that finished after waiting hands control back to its parent here, in a loop
  // rather than from inside the child, so that the stack stays flat.
  while (!run->stopRequested && frame.done()) {
    coroutine_handle<Routine::promise_type> parent = frame.promise().parent;
    if (!parent) break;
    run->leaf = parent;
    frame = parent;
    frame.resume();
  }
  run->running = false;
  if (run->stopRequested || run->root.done()) Finish(*run);
}

void RoutineScheduler::Finish(detail::RoutineRun& run) {
  run.done = true;
  finishedDuringPass_ = true;
  run.wait.reset();
  run.leaf = {};
  // Destroying the outermost frame destroys the children it awaits with it.
  if (coroutine_handle<Routine::promise_type> root = std::exchange(run.root, {})) {
    root.destroy();
  }
}

bool RoutineScheduler::IsDue(const detail::RoutineRun& run) const {
  const Wait& wait = *run.wait;
  switch (wait.kind_) {
    case Wait::Kind::Seconds:
      return clock_.Frame() > run.waitFrame && clock_.Now() >= run.waitUntil - kTimeTolerance;
    case Wait::Kind::NextFrame:
      return clock_.Frame() > run.waitFrame;
    case Wait::Kind::EndOfFrame:
      return false;
    case Wait::Kind::Until:
      return wait.condition_();
    case Wait::Kind::Tween:
      return !wait.tween_.IsActive();
    case Wait::Kind::Routine:
      return !wait.routine_.IsRunning();
  }
  return false;
}

void RoutineScheduler::ResumeDue() {
  ++passDepth_;
  finishedDuringPass_ = false;
  // Once each, in start order, over the routines that were waiting when the pass began.
  const std::size_t count = runs_.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::shared_ptr<detail::RoutineRun> run = runs_[i];
    if (!run->done && !run->running && run->wait && IsDue(*run)) Step(run);
  }
  // Waiters on routines that finished during the pass go on in the same frame.
  while (finishedDuringPass_) {
    finishedDuringPass_ = false;
    for (std::size_t i = 0; i < runs_.size(); ++i) {
      const std::shared_ptr<detail::RoutineRun> run = runs_[i];
      if (!run->done && !run->running && run->wait && run->wait->kind_ == Wait::Kind::Routine &&
          !run->wait->routine_.IsRunning()) {
        Step(run);
      }
    }
  }
  --passDepth_;
  if (passDepth_ == 0) RemoveFinished();
}

void RoutineScheduler::ResumeEndOfFrame() {
  ++passDepth_;
  inEndOfFramePass_ = true;
  const std::size_t count = runs_.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::shared_ptr<detail::RoutineRun> run = runs_[i];
    if (!run->done && !run->running && run->wait && run->wait->kind_ == Wait::Kind::EndOfFrame &&
        clock_.Frame() >= run->waitFrame) {
      Step(run);
    }
  }
  inEndOfFramePass_ = false;
  --passDepth_;
  if (passDepth_ == 0) RemoveFinished();
}

void RoutineScheduler::RemoveFinished() {
  std::erase_if(runs_, [](const std::shared_ptr<detail::RoutineRun>& run) { return run->done; });
}

double RoutineScheduler::NextResumeTime() const {
  double next = std::numeric_limits<double>::infinity();
  for (const std::shared_ptr<detail::RoutineRun>& run : runs_) {
    if (run->done || !run->wait) continue;
    switch (run->wait->kind_) {
      case Wait::Kind::Seconds:
        next = std::min(next, run->waitUntil);
        break;
      case Wait::Kind::NextFrame:
      case Wait::Kind::EndOfFrame:
      case Wait::Kind::Until:
        return clock_.Now();
      case Wait::Kind::Tween:
      case Wait::Kind::Routine:
        break;
    }
  }
  return next;
}

std::size_t RoutineScheduler::RunningCount() const {
  return static_cast<std::size_t>(
      std::count_if(runs_.begin(), runs_.end(),
                    [](const std::shared_ptr<detail::RoutineRun>& run) { return !run->done; }));
}

}  // namespace vantrel
