/*
 * Builds the two functions through which a script resizes the output or switches fullscreen. With
 * a window they pass the request on and return no event. With a headless backend they set its
 * output size and return the resize event for the caller to deliver. With neither, both functions
 * stay empty.
 */
#include "app/script_window.h"

#include <memory>

#include "platform/media/headless_backend.h"
#include "platform/media/window.h"

namespace vantrel {
namespace {

WindowEvent ResizedTo(OutputSize size) {
  WindowEvent event;
  event.type = WindowEvent::Type::Resized;
  event.width = size.width;
  event.height = size.height;
  return event;
}

}  // namespace

ScriptWindowControls WindowControlsFor(Window* window, HeadlessBackend* headless) {
  ScriptWindowControls controls;
  if (window != nullptr) {
    controls.resize = [window](int width, int height) -> ScriptWindowControls::Result {
      if (!window->Resize(width, height)) return {"the window cannot take that size", {}};
      return {};
    };
    controls.fullscreen = [window](bool on) -> ScriptWindowControls::Result {
      if (!window->SetFullscreen(on)) return {"the system refused to switch fullscreen", {}};
      return {};
    };
    return controls;
  }
  if (headless == nullptr) return controls;
  // The size to go back to when fullscreen ends; unset while windowed.
  auto windowed = std::make_shared<std::optional<OutputSize>>();
  // Both functions hold the same remembered size, so this one can tell that fullscreen is on.
  controls.resize = [headless, windowed](int width, int height) -> ScriptWindowControls::Result {
    if (*windowed) return {"a fullscreen window keeps the display's size", {}};
    headless->SetOutputSize({width, height});
    return {{}, ResizedTo({width, height})};
  };
  controls.fullscreen = [headless, windowed](bool on) -> ScriptWindowControls::Result {
    // Asking for the state already in force changes nothing and gives no event. It also keeps a
    // second "on" from overwriting the remembered size with 1920 x 1080.
    if (on == windowed->has_value()) return {};
    OutputSize size{kHeadlessDisplayWidth, kHeadlessDisplayHeight};
    if (on) {
      *windowed = headless->GetOutputSize();
    } else {
      // Read before the reset, which empties it: an 800 x 600 output returns to 800 x 600.
      size = **windowed;
      windowed->reset();
    }
    headless->SetOutputSize(size);
    return {{}, ResizedTo(size)};
  };
  return controls;
}

}  // namespace vantrel
