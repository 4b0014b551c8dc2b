#include "persistence/leaderboards.h"

#include <utility>

namespace vantrel {

void Leaderboards::Configure(std::string timeAttack, std::string limitedTurns) {
  timeAttack_ = std::move(timeAttack);
  limitedTurns_ = std::move(limitedTurns);
}

}  // namespace vantrel
