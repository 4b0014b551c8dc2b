#pragma once

#include <optional>
#include <string_view>

#include "platform/media/window_event.h"

union SDL_Event;

namespace vantrel {

// Window coordinates times this give output pixels (2 on a typical hi-DPI screen).
struct PointerScale {
  float x = 1.0f;
  float y = 1.0f;
};

// The engine's view of one SDL event, or nothing for events the game does not use.
// Finger events are dropped: the first touch already arrives as the mouse, and taking both
// would deliver every touch twice. Key repeats are dropped too; so are the controller's
// buttons and axes that the game does not read. Resized carries the new
// window size times the scale; the window replaces it with the renderer's real output size.
std::optional<WindowEvent> TranslateSdlEvent(const SDL_Event& event, PointerScale scale);

// The key-down event that pressing the named key gives, through the same translation as a
// key of the keyboard. Names are SDL's, in any case ("Escape", "Return", "Space", "Left",
// "P"); nothing for a name SDL does not know. Needs no initialised SDL.
std::optional<WindowEvent> KeyDownByName(std::string_view keyName, KeyModifiers modifiers);

// The press of the named controller button, through the same translation as a real
// controller's. Names are SDL's ("a", "b", "start", "dpup", "leftshoulder"); nothing for a
// name SDL does not know or a button the game does not read. Needs no initialised SDL.
std::optional<WindowEvent> PadButtonDownByName(std::string_view buttonName);

}  // namespace vantrel
