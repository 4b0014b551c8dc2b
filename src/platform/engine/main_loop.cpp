#include "platform/engine/main_loop.h"

#include <algorithm>
#include <chrono>

#include "platform/engine/engine.h"
#include "platform/media/frame_pacer.h"
#include "platform/media/window.h"

namespace vantrel {

int RunMainLoop(Engine& engine, Window& window, const MainLoopOptions& options) {
  using Clock = std::chrono::steady_clock;
  FramePacer pacer(engine.targetFrameRate());
  Clock::time_point previous = Clock::now();
  int frames = 0;
  while (options.maxFrames == 0 || frames < options.maxFrames) {
    for (const WindowEvent& event : window.PollEvents()) engine.input().Queue(event);
    const Clock::time_point now = Clock::now();
    // The first frame has no previous one: it takes one slot of the target rate.
    const double dt = frames == 0 ? 1.0 / engine.targetFrameRate()
                                  : std::chrono::duration<double>(now - previous).count();
    previous = now;
    engine.Frame(std::min(dt, kMaxFrameStep));
    ++frames;
    if (engine.input().quitRequested() || (options.stop && options.stop())) break;
    pacer.SetTargetFrameRate(engine.targetFrameRate());
    pacer.WaitForNextFrame();
  }
  return frames;
}

}  // namespace vantrel
