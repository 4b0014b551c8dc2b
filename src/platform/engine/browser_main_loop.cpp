#include "platform/engine/browser_main_loop.h"

#include <emscripten.h>

#include <chrono>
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
};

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
    if (loop.step.MayRest() && loop.engine.NextWorkTime() > loop.engine.time() + sincePrevious) {
      loop.rested = true;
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
  // The first frame at once: the browser's next animation frame would only come later.
  if (Turn(loop)) {
    // 0 frames a second: the browser's own animation frames.
    emscripten_set_main_loop_arg(OnAnimationFrame, &loop, 0, 1);
  }
  emscripten_exit_with_live_runtime();
}

}  // namespace vantrel
