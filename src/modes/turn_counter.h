#pragma once

#include <cstdint>
#include <string>

#include "modes/objective_tracker.h"

namespace vantrel {

// The turns left in Limited Turns, "turns" in the value store, shown on its own label.
class TurnCounter : public ObjectiveTracker {
 public:
  static constexpr int INITIAL_TURNS = 20;
  static constexpr int kRedTurns = 3;

  // "turns" = 20 and the label shows it.
  void OnFirstFrame() override;
  // Counts one turn; at 0 the game ends (after the cascade that counted it).
  void UpdateTurns();
  // The label shows "turns".
  void ShowTurns();

  // Every scoring move of the player costs a turn.
  void OnMoveScored() override { UpdateTurns(); }
  void OnObjectiveRaised(std::int32_t gain) override;
  // "Turns left:\n{0}".
  static std::string TurnsText(std::int32_t turns);
};

}  // namespace vantrel
