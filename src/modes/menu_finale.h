#pragma once

#include "board/menu_hold.h"
#include "platform/routines/routine.h"

namespace vantrel {

class GameModeManager;

// The in-game menu as the mode's scripts see it: an ending hands the game over to the menu's
// finale and its final score. The menu lives above the modes; they know it only through this.
class MenuFinale : public MenuHold {
 public:
  // The menu is open (not merely opening or closing).
  virtual bool IsOpen() const = 0;
  // The mode controller the menu was given; none in a scene without one.
  virtual GameModeManager* Modes() const = 0;
  // The final score panel takes the best score before this game's report.
  virtual void LoadBestBefore() = 0;
  // The finale; false, doing nothing, when it has run already.
  virtual bool EndGame() = 0;
  // The last step of an ending, after its finale.
  virtual Routine ShowFinalScore() = 0;
};

}  // namespace vantrel
