#pragma once

namespace vantrel {

class Preferences;
class Window;
struct WindowOptions;

// The window's size and fullscreen, kept among the player's settings from one run to the
// next ("windowWidth", "windowHeight" in screen units, "fullscreen" 1 or 0).
void RecallWindow(const Preferences& settings, WindowOptions& options);
// Stores the window as it is now and saves the settings.
void RememberWindow(const Window& window, Preferences& settings);

}  // namespace vantrel
