#pragma once

#include <string>

#include "base/process_state.h"
#include "rules/game_mode.h"

namespace vantrel {

// The identifiers of the two leaderboards to which the end of a game reports its score, as the
// game-services provider issued them. They are product settings: the game hands them over once
// at start with Configure, before any game can end.
class Leaderboards {
 public:
  static void Configure(std::string timeAttack, std::string limitedTurns);

  static const std::string& TimeAttackLeaderboard() { return timeAttack_; }
  static const std::string& LimitedTurnsLeaderboard() { return limitedTurns_; }
  // The leaderboard of a mode; nullptr for modes without one.
  static const std::string* OfMode(GameMode mode);

 private:
  static inline std::string timeAttack_;
  static inline std::string limitedTurns_;
  static inline const ProcessStateReset kResetIds{
      {"Leaderboards::timeAttack_", "Leaderboards::limitedTurns_"}, [] {
        timeAttack_.clear();
        limitedTurns_.clear();
      }};
};

}  // namespace vantrel
