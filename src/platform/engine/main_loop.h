#pragma once

#include <functional>

namespace vantrel {

class Engine;
class Window;

struct MainLoopOptions {
  // Stops after this many frames; 0 runs until the window is closed.
  int maxFrames = 0;
  // Asked after every frame; true ends the loop.
  std::function<bool()> stop;
};

// The game's loop: window events into the engine, one frame on the real clock, then a
// sleep until the next slot of the engine's target frame rate (read every frame, so a
// change of rate takes effect at once). A frame's time is capped, so that after a stall
// (a window being dragged, a debugger) the game moves on by one short step instead of
// jumping. Returns the number of frames run.
int RunMainLoop(Engine& engine, Window& window, const MainLoopOptions& options = {});

// The longest step one frame advances the clock by, in seconds.
inline constexpr double kMaxFrameStep = 0.1;

}  // namespace vantrel
