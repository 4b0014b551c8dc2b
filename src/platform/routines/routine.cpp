/*
 * Connects coroutine frames to the scheduler: a child runs nested inside its parent's co_await,
 * while a Wait is handed to the scheduler of the run that the waiter's promise points to. Both
 * awaiters answer true to stay suspended and false to go on at once.
 */
#include "platform/routines/routine.h"

#include <exception>

#include "platform/routines/routine_run.h"
#include "platform/routines/routine_scheduler.h"

namespace vantrel {

void Routine::promise_type::unhandled_exception() noexcept { std::terminate(); }

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  // Start empties the handle it takes over, so a started routine's outermost frame is not
  // destroyed here.
  if (handle_) handle_.destroy();
}

bool Routine::ChildAwaiter::await_suspend(coroutine_handle<promise_type> parent) noexcept {
  detail::RoutineRun* run = parent.promise().run;
  if (run->stopRequested) return true;
  // Not const: the experimental handle of older libc++ resumes only through a mutable one.
  coroutine_handle<promise_type> child = child_.handle_;
  // The child's own waits find the scheduler through run; parent lets Step resume the awaiting
  // frame once a child that had to wait is done.
  child.promise().run = run;
  child.promise().parent = parent;
  run->leaf = child;
  child.resume();
  if (!child.done()) return true;
  run->leaf = parent;
  // A child that stopped its own routine leaves the parent suspended, for the scheduler to
  // destroy.
  return run->stopRequested;
}

bool RoutineHandle::IsRunning() const { return run_ && !run_->done; }

Wait Wait::Seconds(double seconds) {
  Wait wait(Kind::Seconds);
  wait.seconds_ = seconds;
  return wait;
}

Wait Wait::NextFrame() { return Wait(Kind::NextFrame); }

Wait Wait::EndOfFrame() { return Wait(Kind::EndOfFrame); }

Wait Wait::Until(std::function<bool()> condition) {
  Wait wait(Kind::Until);
  wait.condition_ = std::move(condition);
  return wait;
}

Wait Wait::For(TweenHandle tween) {
  Wait wait(Kind::Tween);
  wait.tween_ = std::move(tween);
  return wait;
}

Wait Wait::For(RoutineHandle routine) {
  Wait wait(Kind::Routine);
  wait.routine_ = std::move(routine);
  return wait;
}

// The scheduler decides whether to suspend, and keeps the moved wait if so.
bool Wait::await_suspend(coroutine_handle<Routine::promise_type> waiter) {
  detail::RoutineRun* run = waiter.promise().run;
  return run->scheduler->Suspend(*run, waiter, std::move(*this));
}

}  // namespace vantrel
