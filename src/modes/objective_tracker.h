#pragma once

#include <memory>

#include "board/tracker_events.h"
#include "platform/engine/script.h"
#include "platform/routines/routine.h"

namespace vantrel {

class BoardController;
class GameServicesClient;
struct FontMaterial;

// Base of the trackers that decide when a game of their mode is over. The tracker sits on
// the objective label, somewhere below the object that carries the in-game menu's
// MenuOpener, which the ending looks up among its parents. The game reaches the tracker of
// its mode only through TrackerEvents.
class ObjectiveTracker : public Script, public TrackerEvents {
 public:
  BoardController* bc = nullptr;
  // Label material of the warning state.
  std::shared_ptr<FontMaterial> red;
  // True from the first step of an ending.
  bool gameOver = false;
  // Where the final score of an objective ending is reported; nothing is reported without one.
  GameServicesClient* gameServices = nullptr;

  std::vector<RequiredReference> RequiredReferences() const override;

  // The objective ran out: waits for a running cascade, reports the score to the mode's
  // leaderboard, runs the finale and opens the menu over the final score. When another
  // ending has already run the finale, it stops after marking the game over.
  Routine EndGame();

 protected:
  // Starts EndGame() as a routine of this tracker.
  void StartEndGame();
};

}  // namespace vantrel
