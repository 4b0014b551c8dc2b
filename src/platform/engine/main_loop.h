#pragma once

#include <functional>
#include <vector>

#include "platform/media/loop_port.h"
#include "platform/media/window_event.h"

namespace vantrel {

class Engine;

struct MainLoopOptions {
  // Stops after this many frames; 0 runs until the window is closed or a hook stops it.
  int maxFrames = 0;
  // Every frame advances the clock by Engine::kTestStep and the next one follows at once:
  // no pacing and no rest, so a run repeats exactly.
  bool fixedStep = false;
  // With nothing to do, wait for the next event or deadline instead of running frames.
  bool restWhenIdle = true;

  // Before every frame, once the window's events are queued: may wait as long as it
  // likes, queue input of its own (engine.input().Queue, which counts as input like a
  // person's), or return false to end the loop before the frame.
  std::function<bool()> beforeFrame;
  // After every frame; true ends the loop.
  std::function<bool()> afterFrame;
  // Asked before the loop would rest: true keeps frames coming at the target rate (a bot
  // or driver that acts on the game clock).
  std::function<bool()> keepTurning;
};

// One turn of the game's loop, the same whichever loop drives it (the desktop's blocking loop,
// the browser's animation-frame callback): events into the engine, the hook before, one frame
// on the real clock, the hook after.
class FrameStep {
 public:
  using Clock = LoopPort::Clock;

  FrameStep(Engine& engine, LoopPort& port, const MainLoopOptions& options);

  // Runs one frame with these events. `rested` is the part of the time since the previous
  // frame that the loop spent waiting with nothing to do: game time counts it whole, while
  // the rest of the step is capped at kMaxFrameStep. False: the loop is over (a hook ended
  // it before or after this frame, or the game asked to quit).
  bool Run(const std::vector<WindowEvent>& events, Clock::duration rested);
  // Nothing moves and nobody keeps frames coming: the loop may rest until an event or the
  // engine's next deadline.
  bool MayRest() const;
  int frames() const { return frames_; }
  Clock::time_point previousFrame() const { return previous_; }

 private:
  Engine& engine_;
  LoopPort& port_;
  const MainLoopOptions& options_;
  Clock::time_point previous_;
  int frames_ = 0;
};

// The game's loop: window events into the engine, one frame on the real clock, then the
// next frame at the next slot of the engine's target rate (read every frame, so a change
// of rate takes effect at once) while anything moves. With nothing moving it rests until
// an event arrives or the engine's next timer or timed wait is due, drawing nothing.
// Game time stays exact: a frame after a rest advances the clock by the whole time
// rested. Otherwise a frame's time is capped, so that after a stall (a window being
// dragged, a debugger) the game moves on by one short step instead of jumping. Returns
// the number of frames run.
int RunMainLoop(Engine& engine, LoopPort& port, const MainLoopOptions& options = {});

// The longest step one frame advances the clock by, in seconds, rests aside.
inline constexpr double kMaxFrameStep = 0.1;

}  // namespace vantrel
