#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/services/game_services_client.h"
#include "platform/services/leaderboard_store.h"

namespace vantrel {

class GameObject;
class SceneManager;

// The game-services client's own screens, drawn over the active scene: the best scores of
// every leaderboard of the game, and its achievements. Each closes with its back button or
// Esc, and goes with its scene.
class GameServicesScreens {
 public:
  static constexpr int kShownScores = 5;
  static constexpr const char* kRootName = "GameServicesScreen";

  struct Leaderboard {
    std::string title;
    std::string id;
  };
  struct Setup {
    std::vector<Leaderboard> leaderboards;
    // The best scores of a leaderboard, best first.
    std::function<std::vector<LeaderboardScore>(const std::string& id, int limit)> topScores;
    // The achievements the game defines, by title.
    std::vector<std::string> achievements;
  };

  GameServicesScreens(SceneManager& scenes, Setup setup);

  // Builds the screen over the active scene; one already shown is replaced.
  void Show(GameServicesScreen screen);

  // The text of one line of a leaderboard: rank, score (thousands apart) and the day it was
  // reported, local time; `latest` marks the newest of the best scores.
  static std::string ScoreLine(int rank, const LeaderboardScore& score, bool latest);

 private:
  void AddLeaderboards(GameObject& panel);
  void AddAchievements(GameObject& panel);

  SceneManager& scenes_;
  Setup setup_;
};

}  // namespace vantrel
