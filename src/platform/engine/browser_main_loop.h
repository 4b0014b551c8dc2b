#pragma once

#include "platform/engine/main_loop.h"

namespace vantrel {

class Engine;
class LoopPort;

// The game's loop in a browser: the page's animation-frame callback runs one frame when one is
// due (an event waits, the engine's next timer or timed wait has come, or something moves).
// With nothing due the callbacks stop until an event arrives, the next timer or timed wait
// comes, or WakeBrowserMainLoop is called. Never returns: the caller's stack, and all the game on
// it, stays as it is while the browser calls the frames, and the loop stops for good when the
// desktop loop would have ended.
[[noreturn]] void RunBrowserMainLoop(Engine& engine, LoopPort& port,
                                     const MainLoopOptions& options);

// Something the loop's options read has changed outside a frame (the page sent a script line):
// a resting loop looks again at its next animation frame.
void WakeBrowserMainLoop();

}  // namespace vantrel
