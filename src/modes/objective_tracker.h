#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "board/tracker_events.h"
#include "platform/engine/script.h"
#include "platform/routines/routine.h"
#include "platform/routines/tween.h"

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
  // Seconds the label takes to count up to a raised objective.
  static constexpr double kGainCountDuration = 0.4;

  // Starts EndGame() as a routine of this tracker.
  void StartEndGame();
  // The objective's count under `key` was raised by `gain`: the label counts up from the old
  // count to the new one through `text`, at once with reduced motion. Meanwhile HeldBack()
  // is the part still to come, which the tracker's own showing leaves out, so that the
  // clock's ticks show through the count.
  void CountGainUp(const char* key, std::int32_t gain,
                   const std::function<std::string(std::int32_t)>& text);
  std::int32_t HeldBack() const { return heldBack_; }

 private:
  std::int32_t heldBack_ = 0;
  TweenHandle gainCount_;
};

}  // namespace vantrel
