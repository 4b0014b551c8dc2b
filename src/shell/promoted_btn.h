#pragma once

#include <string>

#include "platform/engine/script.h"
#include "rules/game_mode.h"

namespace vantrel {

class MainMenuBtn;
class MenuOpener;
class TextLabel;

// What a pressed advertisement promotes, offered in the menu of a game that still runs: a
// line that names it and a button that goes there. A press on the advertisement opens the
// menu (which pauses the game) with the offer instead of leaving at once; the button leaves
// the game as the main-menu button does, given up, for the promoted scene. The offer stands
// on its own object, shown with the menu that it came with and hidden when that closes.
class PromotedBtn : public Script {
 public:
  MenuOpener* menuOpener = nullptr;
  // Leaves the game for the promoted scene.
  MainMenuBtn* mainMenuBtn = nullptr;
  // The line that names what is promoted.
  TextLabel* promotedTxt = nullptr;
  // The line and this button, shown together.
  SceneObject* offer = nullptr;

  std::vector<RequiredReference> RequiredReferences() const override;
  // Shows the offer of `name` (as a player reads it), which opens `sceneName` in `gameMode`,
  // and opens the menu when it is closed.
  void Offer(const std::string& name, std::string sceneName, GameMode gameMode);
  // The click handler.
  void PromotedBtnWrapper();

 private:
  std::string sceneName_;
  GameMode gameMode_ = GameMode::None;
};

}  // namespace vantrel
