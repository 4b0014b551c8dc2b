#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "platform/routines/coroutine.h"
#include "platform/routines/tween.h"

namespace vantrel {

namespace detail {
struct RoutineRun;
}

// The return type of a routine: a coroutine that runs across frames and resumes after its
// waits. A routine does nothing until it is started with RoutineScheduler::Start, or awaited
// by another routine (`co_await Child();`), which runs it at once as a child and resumes
// when it has finished; stopping the parent destroys the child with it.
//
// Take parameters by value: a routine outlives the call that made it, so references to
// temporaries dangle. An exception escaping a routine ends the program.
class Routine {
 public:
  struct promise_type {
    Routine get_return_object() noexcept {
      return Routine(coroutine_handle<promise_type>::from_promise(*this));
    }
    suspend_always initial_suspend() noexcept { return {}; }
    suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    [[noreturn]] void unhandled_exception() noexcept;

    // The started routine this frame belongs to, and the routine awaiting it as a child.
    detail::RoutineRun* run = nullptr;
    coroutine_handle<promise_type> parent;
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  class ChildAwaiter;
  // Awaiting a routine runs it as a child up to its first wait, in the caller's frame.
  ChildAwaiter operator co_await() && noexcept;

 private:
  explicit Routine(coroutine_handle<promise_type> handle) noexcept : handle_(handle) {}

  coroutine_handle<promise_type> handle_;

  friend class RoutineScheduler;
};

class Routine::ChildAwaiter {
 public:
  explicit ChildAwaiter(Routine child) noexcept : child_(std::move(child)) {}
  bool await_ready() const noexcept { return !child_.handle_; }
  // Runs the child inline and answers false (go on at once) when it has already finished,
  // so that loops over children that finish at once never deepen the stack.
  bool await_suspend(coroutine_handle<promise_type> parent) noexcept;
  void await_resume() const noexcept {}

 private:
  Routine child_;
};

inline Routine::ChildAwaiter Routine::operator co_await() && noexcept {
  return ChildAwaiter(std::move(*this));
}

// A shared reference to a started routine. Stays safe to use after the routine has finished
// or was stopped, and after its scheduler is gone.
class RoutineHandle {
 public:
  RoutineHandle() = default;

  // True when the handle refers to a started routine (running or not).
  explicit operator bool() const { return run_ != nullptr; }
  // Started and neither finished nor stopped.
  bool IsRunning() const;

 private:
  explicit RoutineHandle(std::shared_ptr<detail::RoutineRun> run) : run_(std::move(run)) {}

  std::shared_ptr<detail::RoutineRun> run_;

  friend class RoutineScheduler;
  friend class Wait;
};

// What a routine can wait for: `co_await Wait::Seconds(0.5);`.
//
// Seconds and NextFrame always last into a later frame (a wait of 0 seconds ends on the next
// frame); they and Until, For(tween) and For(routine) end in the scheduler's ResumeDue, while
// EndOfFrame ends in ResumeEndOfFrame of the frame it began in (or of the next frame when it
// began there). Until, For(tween) and For(routine) do not wait at all when their condition
// already holds.
class Wait {
 public:
  // Game time; ends on the first frame whose time is at least the wait's start + seconds.
  static Wait Seconds(double seconds);
  static Wait NextFrame();
  static Wait EndOfFrame();
  // Checked once per frame (and once at once).
  static Wait Until(std::function<bool()> condition);
  // Until the tween or sequence has completed or was killed (an empty handle: no wait).
  static Wait For(TweenHandle tween);
  // Until the routine has finished or was stopped.
  static Wait For(RoutineHandle routine);

  bool await_ready() const noexcept { return false; }
  bool await_suspend(coroutine_handle<Routine::promise_type> waiter);
  void await_resume() const noexcept {}

  enum class Kind { Seconds, NextFrame, EndOfFrame, Until, Tween, Routine };

 private:
  explicit Wait(Kind kind) : kind_(kind) {}

  Kind kind_;
  double seconds_ = 0.0;
  std::function<bool()> condition_;
  TweenHandle tween_;
  RoutineHandle routine_;

  friend class RoutineScheduler;
};

}  // namespace vantrel
