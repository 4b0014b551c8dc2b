#pragma once

#include <cstdint>
#include <optional>

namespace vantrel {

// What the game tells the objective tracker of its mode, and the little it asks of it. Each
// tracker takes what concerns its objective and lets the rest pass, so a caller never needs
// to know which tracker runs.
class TrackerEvents {
 public:
  virtual ~TrackerEvents() = default;

  // A player's move completed a sequence and its cascade begins.
  virtual void OnMoveScored() {}
  // The task of the tutorial section on screen has been done.
  virtual void OnSectionTaskDone() {}
  // The countdown has shown the board and nothing holds it: the clock may run.
  virtual void OnCountdownEnd() {}
  // Overtime raised the objective's count in the value store by `gain`: the label follows.
  virtual void OnObjectiveRaised(std::int32_t /*gain*/) {}
  // The board is held (the dead-board notice, the in-game menu) or let go again.
  virtual void OnBoardHeld(bool /*held*/) {}

  // The tutorial section on screen; 0 for a tracker without sections.
  virtual int SectionShown() const { return 0; }
  // The tutorial sections completed so far; none for a tracker without sections.
  virtual std::optional<int> SectionsDone() const { return std::nullopt; }
};

}  // namespace vantrel
