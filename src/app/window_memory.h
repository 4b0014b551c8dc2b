#pragma once

#include <chrono>

#include "platform/media/window.h"

namespace vantrel {

class Preferences;

// The window's place, size and fullscreen, kept among the player's settings from one run to
// the next ("windowX", "windowY", "windowWidth", "windowHeight" in screen units, "fullscreen"
// 1 or 0).
WindowPlacement KeptWindow(const Preferences& settings);
// Opens the window as it was kept; nothing kept, or nothing sensible, lets it fit itself to
// the display.
void RecallWindow(const Preferences& settings, WindowOptions& options);

// Keeps the window's placement whenever the player changes it: while it changes at most once a
// second (a drag of the window's edge would otherwise save every frame), and at the end.
class WindowMemory {
 public:
  using Clock = std::chrono::steady_clock;

  // `kept` is what needs no saving: what the settings hold already, or for a window opened
  // as the command line asked, the placement it opened with (so a one-run size is not kept
  // unless the player changes the window).
  WindowMemory(Preferences& settings, WindowPlacement kept) : settings_(settings), kept_(kept) {}

  // Each turn of the loop: saves a changed placement unless one was saved within a second.
  void Follow(const WindowPlacement& now, Clock::time_point at);
  // At the end: saves a changed placement now.
  void Keep(const WindowPlacement& now);

 private:
  void Save(const WindowPlacement& now);

  Preferences& settings_;
  WindowPlacement kept_;
  std::optional<Clock::time_point> lastSave_;
  // One warning for a run of failed saves, not one a second.
  bool warned_ = false;
};

}  // namespace vantrel
