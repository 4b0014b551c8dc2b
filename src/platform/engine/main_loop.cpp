/*
 * Runs the engine's frames at its target rate. Each turn RunMainLoop either waits for the next
 * slot or, when MayRest allows it, rests until an event or deadline, then hands the events and the
 * time rested to FrameStep::Run. Run turns the time since the previous frame into the engine's
 * step, and Rest measures its slot and deadline from that same previous frame.
 */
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
  // An infinite wait means no deadline; it is caught here because it would not fit a clock
  // duration.
  const Clock::time_point deadline =
      std::isinf(ahead) ? Clock::time_point::max() : previousFrame + Duration(ahead);
  port.WaitForEvent(deadline);
  const Clock::time_point slot = previousFrame + Duration(1.0 / engine.targetFrameRate());
  // At 60 frames a second, an event 5 ms after the previous frame waits until about 16.7 ms, or
  // until the deadline if that comes sooner.
  if (port.Now() < slot) port.SleepUntil(std::min(slot, deadline));
  return port.Now() - start;
}

}  // namespace

// The options are held by reference and must outlive the step.
FrameStep::FrameStep(Engine& engine, LoopPort& port, const MainLoopOptions& options)
    : engine_(engine), port_(port), options_(options), previous_(port.Now()) {}

bool FrameStep::MayRest() const {
  const bool keepTurning = options_.keepTurning && options_.keepTurning();
  return options_.restWhenIdle && !keepTurning && engine_.NextWorkTime() > engine_.time();
}

bool FrameStep::Run(const std::vector<WindowEvent>& events, Clock::duration rested) {
  for (const WindowEvent& event : events) engine_.input().Queue(event);
  if (options_.beforeFrame && !options_.beforeFrame()) return false;

  // Read after beforeFrame, so time spent waiting in that hook falls under the cap below.
  const Clock::time_point now = port_.Now();
  double dt = Engine::kTestStep;
  if (!options_.fixedStep && frames_ > 0) {
    // The first frame has no previous one: it takes one slot of the target rate.
    const double restedSeconds = Seconds(rested);
    // With 2 s rested out of 5 s passed, the step is 2 + 0.1 = 2.1 s; with 2.05 s passed it is the
    // full 2.05 s.
    dt = restedSeconds + std::min(Seconds(now - previous_) - restedSeconds, kMaxFrameStep);
  } else if (!options_.fixedStep) {
    dt = 1.0 / engine_.targetFrameRate();
  }
  previous_ = now;
  engine_.Frame(dt);
  ++frames_;
  const bool stop = options_.afterFrame && options_.afterFrame();
  // The quit request is read last, so afterFrame can still make or withdraw one.
  return !stop && !engine_.input().quitRequested();
}

int RunMainLoop(Engine& engine, LoopPort& port, const MainLoopOptions& options) {
  FramePacer pacer(
      engine.targetFrameRate(), [&port] { return port.Now(); },
      [&port](Clock::time_point t) { port.SleepUntil(t); });
  FrameStep step(engine, port, options);
  while (options.maxFrames == 0 || step.frames() < options.maxFrames) {
    Clock::duration rested{};
    if (step.frames() > 0 && !options.fixedStep) {
      pacer.SetTargetFrameRate(engine.targetFrameRate());
      if (step.MayRest()) {
        rested = Rest(engine, port, step.previousFrame());
        pacer.Restart();
      } else {
        pacer.WaitForNextFrame();
      }
    }
    // Events are taken after the wait, so the one that ended a rest is handled in this very frame.
    if (!step.Run(port.TakeEvents(), rested)) break;
  }
  return step.frames();
}

}  // namespace vantrel
