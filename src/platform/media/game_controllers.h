#pragma once

#include <vector>

union SDL_Event;
struct _SDL_GameController;

namespace vantrel {

// The game controllers plugged in, opened as they come and closed as they go, so that their
// buttons arrive as events. Controllers already there at start announce themselves the same
// way once SDL's controller support is up. Without that support (no joystick access) the
// game plays on without controllers.
class GameControllers {
 public:
  GameControllers();
  ~GameControllers();
  GameControllers(const GameControllers&) = delete;
  GameControllers& operator=(const GameControllers&) = delete;

  // Opens or closes a controller as the event says one came or went.
  void Follow(const SDL_Event& event);
  int openCount() const { return static_cast<int>(open_.size()); }

 private:
  bool started_ = false;
  std::vector<_SDL_GameController*> open_;
};

}  // namespace vantrel
