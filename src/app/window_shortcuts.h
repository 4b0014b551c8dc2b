#pragma once

namespace vantrel {

class Engine;

// What the window itself does to a game, after each frame: Esc opens or closes the in-game
// menu (as its button does) until the finale has run, and losing the window's focus opens it,
// which pauses the clock.
class WindowShortcuts {
 public:
  void AfterFrame(Engine& engine);

 private:
  bool focused_ = true;
  // The focus went while the menu was moving; it opens once the menu stands still.
  bool openWhenStill_ = false;
};

}  // namespace vantrel
