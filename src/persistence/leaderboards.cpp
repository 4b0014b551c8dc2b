/*
 * Keeps two leaderboard identifiers in static strings, set together by Configure, and maps a game
 * mode to a pointer to one of them or to null.
 */
#include "persistence/leaderboards.h"

#include <utility>

namespace vantrel {

void Leaderboards::Configure(std::string timeAttack, std::string limitedTurns) {
  timeAttack_ = std::move(timeAttack);
  limitedTurns_ = std::move(limitedTurns);
}

const std::string* Leaderboards::OfMode(GameMode mode) {
  switch (mode) {
    case GameMode::TimeAttack:
      return &timeAttack_;
    case GameMode::LimitedTurns:
      return &limitedTurns_;
    case GameMode::None:
    case GameMode::Tutorial:
      break;
  }
  return nullptr;
}

}  // namespace vantrel
