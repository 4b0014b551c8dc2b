#pragma once

#include "platform/engine/script.h"
#include "platform/routines/routine.h"

namespace vantrel {

class AnalyticsClient;

// Opens the game services' leaderboards once a sign-in under way has ended, if the player
// is signed in; it never starts a sign-in itself.
class LeaderboardBtn : public Script {
 public:
  // Receives the button's design event (none is sent without one).
  AnalyticsClient* analytics = nullptr;

  void OpenLeaderboard();
  Routine ShowWhenSignedIn();
};

// Opens the game services' achievements, whatever the sign-in state.
class AchievementBtn : public Script {
 public:
  void OpenAchievements();
};

}  // namespace vantrel
