#pragma once

namespace vantrel {

class Engine;
class Window;

// What the window itself does to a game, after each frame: losing the window's focus opens
// the in-game menu, which pauses the clock, and F11 or Alt+Return turns fullscreen on or off.
class WindowShortcuts {
 public:
  // The window whose fullscreen the keys switch; none when headless.
  explicit WindowShortcuts(Window* window = nullptr) : window_(window) {}

  void AfterFrame(Engine& engine);

 private:
  Window* window_ = nullptr;
  bool focused_ = true;
  // The focus went while the menu was moving; it opens once the menu stands still.
  bool openWhenStill_ = false;
};

}  // namespace vantrel
