#include "platform/engine/browser_main_loop.h"

#include <emscripten.h>
#include <emscripten/eventloop.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/media/loop_port.h"

namespace vantrel {
namespace {

using Clock = LoopPort::Clock;

struct BrowserLoop {
  BrowserLoop(Engine& e, LoopPort& p, const MainLoopOptions& o)
      : engine(e), port(p), options(o), step(e, p, o) {}

  Engine& engine;
  LoopPort& port;
  const MainLoopOptions& options;
  FrameStep step;
  // Since the previous frame, callbacks passed with nothing due: that time was a rest.
  bool rested = false;
  // The browser calls no more until Wake.
  bool paused = false;
  // The browser's timeout that wakes the loop when the engine's next work is due; 0 for none.
  long dueTimeout = 0;
};

// The page's one loop, for the wake-ups that come from outside its frames.
BrowserLoop* aliveLoop = nullptr;

void Wake() {
  BrowserLoop* loop = aliveLoop;
  if (loop == nullptr || !loop->paused) return;
  loop->paused = false;
  if (loop->dueTimeout != 0) emscripten_clear_timeout(loop->dueTimeout);
  loop->dueTimeout = 0;
  emscripten_resume_main_loop();
}

void OnDue(void*) {
  if (aliveLoop != nullptr) aliveLoop->dueTimeout = 0;
  Wake();
}

// Nothing is due for `secondsAhead`: rather than call every display refresh to find that out,
// the browser stops calling until an event arrives, the page sends a script line or the
// engine's next timer or timed wait comes.
void Pause(BrowserLoop& loop, double secondsAhead) {
  loop.paused = true;
  emscripten_pause_main_loop();
  if (std::isfinite(secondsAhead)) {
    // Whole milliseconds, rounded up: a wake a little early would only pause again.
    loop.dueTimeout = emscripten_set_timeout(OnDue, std::ceil(secondsAhead * 1000.0), nullptr);
  }
}

// A callback comes with every display refresh; a frame slightly early for its slot still
// runs in it rather than a whole refresh later.
constexpr double kSlotTolerance = 0.002;

// One callback's turn: a frame if one is due. False once the loop is over.
bool Turn(BrowserLoop& loop) {
  const Clock::time_point now = loop.port.Now();
  const double sincePrevious =
      std::chrono::duration<double>(now - loop.step.previousFrame()).count();
  std::vector<WindowEvent> events = loop.port.TakeEvents();
  if (loop.step.frames() > 0 && events.empty()) {
    const double ahead = loop.engine.NextWorkTime() - loop.engine.time() - sincePrevious;
    if (loop.step.MayRest() && ahead > 0.0) {
      loop.rested = true;
      Pause(loop, ahead);
      return true;
    }
    if (!loop.rested && sincePrevious + kSlotTolerance < 1.0 / loop.engine.targetFrameRate()) {
      return true;
    }
  }
  const Clock::duration rested =
      loop.rested ? now - loop.step.previousFrame() : Clock::duration::zero();
  loop.rested = false;
  const bool goesOn = loop.step.Run(events, rested);
  return goesOn && (loop.options.maxFrames == 0 || loop.step.frames() < loop.options.maxFrames);
}

void OnAnimationFrame(void* argument) {
  if (!Turn(*static_cast<BrowserLoop*>(argument))) emscripten_cancel_main_loop();
}

}  // namespace

void RunBrowserMainLoop(Engine& engine, LoopPort& port, const MainLoopOptions& options) {
  // On this stack too, which is kept as it is (see the header).
  BrowserLoop loop(engine, port, options);
  aliveLoop = &loop;
  port.CallOnArrival(Wake);
  // The first frame at once: the browser's next animation frame would only come later.
  if (Turn(loop)) {
    // 0 frames a second: the browser's own animation frames.
    emscripten_set_main_loop_arg(OnAnimationFrame, &loop, 0, 1);
  }
  emscripten_exit_with_live_runtime();
}

void WakeBrowserMainLoop() { Wake(); }

}  // namespace vantrel
