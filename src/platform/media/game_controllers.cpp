#include "platform/media/game_controllers.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "platform/log/log.h"

namespace vantrel {

GameControllers::GameControllers() {
  started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!started_) LogInfo(std::string("no game controllers: ") + SDL_GetError());
}

GameControllers::~GameControllers() {
  for (SDL_GameController* controller : open_) SDL_GameControllerClose(controller);
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void GameControllers::Follow(const SDL_Event& event) {
  if (event.type == SDL_CONTROLLERDEVICEADDED) {
    // `which` is the device index here; the same controller may be announced twice.
    SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which);
    if (controller == nullptr) {
      LogWarning(std::string("game controller: ") + SDL_GetError());
      return;
    }
    if (std::find(open_.begin(), open_.end(), controller) == open_.end()) {
      open_.push_back(controller);
    } else {
      // Each open counts; this one is already held.
      SDL_GameControllerClose(controller);
    }
  } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
    // `which` is the instance id here.
    SDL_GameController* controller = SDL_GameControllerFromInstanceID(event.cdevice.which);
    const auto it = std::find(open_.begin(), open_.end(), controller);
    if (it == open_.end()) return;
    SDL_GameControllerClose(controller);
    open_.erase(it);
  }
}

}  // namespace vantrel
