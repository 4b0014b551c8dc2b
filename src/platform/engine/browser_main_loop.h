#pragma once

#include "platform/engine/main_loop.h"

namespace vantrel {

class Engine;
class LoopPort;

// The game's loop in a browser: the page's animation-frame callback runs one frame when one is
// due (an event waits, the engine's next timer or timed wait has come, or something moves) and
// draws nothing otherwise. Never returns: the caller's stack, and all the game on it, stays as
// it is while the browser calls the frames, and the loop stops for good when the desktop loop
// would have ended.
[[noreturn]] void RunBrowserMainLoop(Engine& engine, LoopPort& port,
                                     const MainLoopOptions& options);

}  // namespace vantrel
