#pragma once

#include <memory>

namespace vantrel {

class Engine;
class Window;

// What the window itself does to a game, after each frame: while the window has lost its
// focus, the in-game menu of whichever game is current opens, which pauses the clock (a game
// that starts unseen, after a restart's advertisement, opens paused too); F11 or Alt+Return
// turns fullscreen on or off; and Ctrl+Q or closing the window quits (a running game is left
// as the in-game menu's Main Menu leaves it; an ending under way runs its finale first).
class WindowShortcuts {
 public:
  // The window whose fullscreen the keys switch; none when headless.
  explicit WindowShortcuts(Window* window = nullptr) : window_(window) {}

  void AfterFrame(Engine& engine);

 private:
  // Leaves the game and ends the program, or holds the quit off while an ending waits for
  // its cascade.
  void Quit(Engine& engine);

  Window* window_ = nullptr;
  // A quit is held off until the finale has run.
  bool quitting_ = false;
  int heldFrames_ = 0;
  bool focused_ = true;
  // The game whose menu this loss of focus has opened: each game is paused once, so the
  // rule never fights a player who resumes it.
  std::weak_ptr<const void> pausedGame_;
};

}  // namespace vantrel
