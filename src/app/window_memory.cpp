/*
 * Carries the window's placement between the settings and the running window. RecallWindow reads
 * it into the options before the window opens; after that WindowMemory compares each placement
 * with the last one saved and writes the differences. Follow limits how often that happens, and
 * Keep writes whatever Follow held back.
 */
#include "app/window_memory.h"

#include "platform/log/log.h"
#include "platform/prefs/preferences.h"

namespace vantrel {
namespace {

constexpr const char* kXKey = "windowX";
constexpr const char* kYKey = "windowY";
constexpr const char* kWidthKey = "windowWidth";
constexpr const char* kHeightKey = "windowHeight";
constexpr const char* kFullscreenKey = "fullscreen";
constexpr auto kSaveInterval = std::chrono::seconds(1);

}  // namespace

WindowPlacement KeptWindow(const Preferences& settings) {
  WindowPlacement kept;
  // A missing key also reads as 0, so RecallWindow asks HasKey before it trusts a position of 0,
  // 0.
  kept.position = {settings.GetInt(kXKey, 0), settings.GetInt(kYKey, 0)};
  kept.width = settings.GetInt(kWidthKey, 0);
  kept.height = settings.GetInt(kHeightKey, 0);
  kept.fullscreen = settings.GetInt(kFullscreenKey, 0) == 1;
  return kept;
}

void RecallWindow(const Preferences& settings, WindowOptions& options) {
  const WindowPlacement kept = KeptWindow(settings);
  // A width of 1280 with a height of 0 leaves the options' own size and position; fullscreen is
  // still taken over.
  if (kept.width > 0 && kept.height > 0) {
    options.width = kept.width;
    options.height = kept.height;
    // A place is only worth anything with the size it was kept with.
    if (settings.HasKey(kXKey) && settings.HasKey(kYKey)) options.position = kept.position;
  }
  options.fullscreen = kept.fullscreen;
}

void WindowMemory::Follow(const WindowPlacement& now, Clock::time_point at) {
  if (now == kept_) return;
  if (lastSave_ && at - *lastSave_ < kSaveInterval) return;
  // Stamped before the outcome is known, so a failed save waits out the interval too: after one at
  // 10.0 s, a change at 10.4 s is passed over and one at 11.0 s is tried.
  lastSave_ = at;
  Save(now);
}

void WindowMemory::Keep(const WindowPlacement& now) {
  if (now != kept_) Save(now);
}

void WindowMemory::Save(const WindowPlacement& now) {
  // A window that reports no size (a display going away) is not worth keeping.
  if (now.width <= 0 || now.height <= 0) return;
  settings_.SetInt(kXKey, now.position.x);
  settings_.SetInt(kYKey, now.position.y);
  settings_.SetInt(kWidthKey, now.width);
  settings_.SetInt(kHeightKey, now.height);
  settings_.SetInt(kFullscreenKey, now.fullscreen ? 1 : 0);
  if (const PreferencesSaveResult saved = settings_.Save(); !saved.ok) {
    if (!warned_) LogWarning("the window's place and size could not be kept: " + saved.error);
    warned_ = true;
    return;  // tried again a second later
  }
  // Set only after a successful save, so an unsaved placement still differs from it and is tried
  // again.
  kept_ = now;
  warned_ = false;
}

}  // namespace vantrel
