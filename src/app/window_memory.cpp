#include "app/window_memory.h"

#include "platform/log/log.h"
#include "platform/media/window.h"
#include "platform/prefs/preferences.h"

namespace vantrel {
namespace {

constexpr const char* kWidthKey = "windowWidth";
constexpr const char* kHeightKey = "windowHeight";
constexpr const char* kFullscreenKey = "fullscreen";

}  // namespace

void RecallWindow(const Preferences& settings, WindowOptions& options) {
  // Nothing kept, or nothing sensible: the window fits itself to the display.
  const int width = settings.GetInt(kWidthKey, 0);
  const int height = settings.GetInt(kHeightKey, 0);
  if (width > 0 && height > 0) {
    options.width = width;
    options.height = height;
  }
  options.fullscreen = settings.GetInt(kFullscreenKey, 0) == 1;
}

void RememberWindow(const Window& window, Preferences& settings) {
  const WindowPlacement placement = window.Placement();
  if (placement.width <= 0 || placement.height <= 0) return;
  if (settings.GetInt(kWidthKey, 0) == placement.width &&
      settings.GetInt(kHeightKey, 0) == placement.height &&
      (settings.GetInt(kFullscreenKey, 0) == 1) == placement.fullscreen) {
    return;
  }
  settings.SetInt(kWidthKey, placement.width);
  settings.SetInt(kHeightKey, placement.height);
  settings.SetInt(kFullscreenKey, placement.fullscreen ? 1 : 0);
  if (const PreferencesSaveResult saved = settings.Save(); !saved.ok) {
    LogWarning("the window's size could not be kept: " + saved.error);
  }
}

}  // namespace vantrel
