#pragma once

#include <cstdint>
#include <optional>

#include "platform/routines/coroutine.h"
#include "platform/routines/routine.h"

namespace vantrel {
class RoutineScheduler;
}

namespace vantrel::detail {

// One started routine: its outermost frame, the innermost frame that is waiting (a child
// awaited inline, or the routine itself) and what it waits for. Internal to the scheduler.
struct RoutineRun {
  RoutineScheduler* scheduler = nullptr;
  const void* owner = nullptr;
  coroutine_handle<Routine::promise_type> root;
  coroutine_handle<Routine::promise_type> leaf;
  std::optional<Wait> wait;
  // The frame the wait began in (for end-of-frame waits: the frame whose end it waits for).
  std::uint64_t waitFrame = 0;
  double waitUntil = 0.0;
  bool running = false;
  bool stopRequested = false;
  bool done = false;
};

}  // namespace vantrel::detail
