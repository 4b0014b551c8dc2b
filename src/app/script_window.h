#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/media/window_event.h"

namespace vantrel {

class HeadlessBackend;
class Window;

// What a script's `resize` and `fullscreen` commands act on.
struct ScriptWindowControls {
  struct Result {
    // Why it cannot be done; empty when done.
    std::string error;
    // The event the window system sends for the change, when the driver is to deliver it
    // itself; a real window sends its own.
    std::optional<WindowEvent> event;
  };
  // Output pixels. Either left empty refuses its command.
  std::function<Result(int width, int height)> resize;
  std::function<Result(bool on)> fullscreen;
};

// A headless display is 1920 x 1080: fullscreen gives the output that size, and leaving it
// gives back the size from before.
inline constexpr int kHeadlessDisplayWidth = 1920;
inline constexpr int kHeadlessDisplayHeight = 1080;

// The controls of the program's output: its window, else its headless backend; none for a
// headless run that draws its last frame for a screenshot (its picture has a fixed size).
ScriptWindowControls WindowControlsFor(Window* window, HeadlessBackend* headless);

}  // namespace vantrel
