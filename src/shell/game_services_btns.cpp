/*
 * Sends the player to the game services' own screens; the leaderboard waits in a routine, frame by
 * frame, so the game keeps running while a sign-in ends.
 */
#include "shell/game_services_btns.h"

#include "persistence/play_services_manager.h"
#include "platform/services/analytics_client.h"

namespace vantrel {

void LeaderboardBtn::OpenLeaderboard() {
  if (analytics != nullptr) analytics->Send(DesignEvent{"Button:Leaderboard:Open"});
  StartRoutine(ShowWhenSignedIn());
}

Routine LeaderboardBtn::ShowWhenSignedIn() {
  while (PlayServicesManager::isSigningIn) co_await Wait::NextFrame();
  // A sign-in that failed ends the wait too, and then nothing opens.
  if (PlayServicesManager::authenicated) PlayServicesManager::ShowLeaderboardsUI();
}

void AchievementBtn::OpenAchievements() { PlayServicesManager::ShowAchievementsUI(); }

}  // namespace vantrel
