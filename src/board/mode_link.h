#pragma once

namespace vantrel {

class TrackerEvents;
struct TileBorder;

// The mode controller as the board and the power-ups see it: the running tracker to tell, the
// tutorial's state and the clock to hold. The mode controller lives above them; they know it
// only through this. The mode itself is GameModeManagerState::mode (rules/game_mode.h).
class ModeLink {
 public:
  virtual ~ModeLink() = default;

  // The enabled tracker; none before the mode is set.
  virtual TrackerEvents* Tracker() const = 0;
  // The running tracker has begun an ending.
  virtual bool TrackerReportsGameOver() const = 0;
  // The tutorial's message is set up and waits for continue, or is opening.
  virtual bool TutorialMessageUp() const = 0;
  // The section the tutorial stands at; 0 outside the Tutorial.
  virtual int TutorialSection() const = 0;
  // The plain border of a tile, which a tutorial highlight gives way to.
  virtual const TileBorder& NormalBorder() const = 0;
  // Pauses (true) or resumes (false) the Time Attack clock.
  virtual void TimerPauseSafe(bool enabled) = 0;
};

// The running tracker of `modes` reports the game over; false without a mode controller or
// without a tracker.
inline bool TrackerGameOver(const ModeLink* modes) {
  return modes != nullptr && modes->TrackerReportsGameOver();
}

}  // namespace vantrel
