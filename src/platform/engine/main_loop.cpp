#include "platform/engine/main_loop.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/media/frame_pacer.h"
#include "platform/media/loop_port.h"

namespace vantrel {
namespace {

using Clock = LoopPort::Clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

Clock::duration Duration(double seconds) {
  return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

// Waits for an event or the engine's next deadline, but never starts a frame sooner than
// one slot after the previous one; returns how long it waited.
Clock::duration Rest(const Engine& engine, LoopPort& port, Clock::time_point previousFrame) {
  const Clock::time_point start = port.Now();
  // Game time runs with real time from the previous frame on.
  const double ahead = engine.NextWorkTime() - engine.time();
  const Clock::time_point deadline =
      std::isinf(ahead) ? Clock::time_point::max() : previousFrame + Duration(ahead);
  port.WaitForEvent(deadline);
  const Clock::time_point slot = previousFrame + Duration(1.0 / engine.targetFrameRate());
  if (port.Now() < slot) port.SleepUntil(std::min(slot, deadline));
  return port.Now() - start;
}

}  // namespace

int RunMainLoop(Engine& engine, LoopPort& port, const MainLoopOptions& options) {
  FramePacer pacer(
      engine.targetFrameRate(), [&port] { return port.Now(); },
      [&port](Clock::time_point t) { port.SleepUntil(t); });
  Clock::time_point previous = port.Now();
  int frames = 0;
  while (options.maxFrames == 0 || frames < options.maxFrames) {
    Clock::duration rested{};
    if (frames > 0 && !options.fixedStep) {
      pacer.SetTargetFrameRate(engine.targetFrameRate());
      const bool keepTurning = options.keepTurning && options.keepTurning();
      if (options.restWhenIdle && !keepTurning && engine.NextWorkTime() > engine.time()) {
        rested = Rest(engine, port, previous);
        pacer.Restart();
      } else {
        pacer.WaitForNextFrame();
      }
    }
    for (const WindowEvent& event : port.TakeEvents()) engine.input().Queue(event);
    if (options.beforeFrame && !options.beforeFrame()) break;

    const Clock::time_point now = port.Now();
    double dt = Engine::kTestStep;
    if (!options.fixedStep && frames > 0) {
      // The first frame has no previous one: it takes one slot of the target rate.
      const double restedSeconds = Seconds(rested);
      dt = restedSeconds + std::min(Seconds(now - previous) - restedSeconds, kMaxFrameStep);
    } else if (!options.fixedStep) {
      dt = 1.0 / engine.targetFrameRate();
    }
    previous = now;
    engine.Frame(dt);
    ++frames;
    const bool stop = options.afterFrame && options.afterFrame();
    if (stop || engine.input().quitRequested()) break;
  }
  return frames;
}

}  // namespace vantrel
