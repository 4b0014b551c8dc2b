#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/vector.h"
#include "platform/media/render_backend.h"
#include "platform/services/game_services_client.h"
#include "platform/services/leaderboard_store.h"

namespace vantrel {

class SceneObject;
class SceneManager;
class TextLabel;
class UiRect;

// The game-services client's own screens, drawn over the active scene: the best scores of
// every leaderboard of the game, and its achievements. Each closes with its back button or
// Esc, and goes with its scene. While the game lays itself out across a wide window (the
// screen is the whole window), the card is wide and its lists stand in two columns; each
// window change lays it out anew.
class GameServicesScreens {
 public:
  static constexpr int kShownScores = 5;
  static constexpr const char* kRootName = "GameServicesScreen";

  struct Leaderboard {
    std::string title;
    std::string id;
  };
  struct Achievement {
    std::string title;
    std::string description;
    // The day it was unlocked ("2027-01-02"); none while locked.
    std::optional<std::string> unlockedOn;
  };
  // The colours the screens are drawn in, so that a game can have them in its own look;
  // a neutral grey card unless it does.
  struct Look {
    Color dim{0, 0, 0, 170};  // over the scene beneath
    Color card{236, 238, 242, 255};
    Color header{40, 44, 52, 255};
    Color button{70, 110, 180, 255};
    Color title{255, 255, 255, 255};  // on the header and the button
    Color ink{30, 32, 38, 255};       // leaderboard titles, scores, achievements
    Color softInk{90, 96, 108, 255};  // the notes that nothing is there yet
    Color latest{70, 110, 180, 255};  // the newest of the best scores
    Color outline{0, 0, 0, 0};        // around every text
    float outlineWidth = 0.0f;
  };
  struct Setup {
    std::vector<Leaderboard> leaderboards;
    // The best scores of a leaderboard, best first.
    std::function<std::vector<LeaderboardScore>(const std::string& id, int limit)> topScores;
    // The achievements the game defines, in their order, as they stand when the screen opens.
    std::function<std::vector<Achievement>()> achievements;
    Look look;
  };

  GameServicesScreens(SceneManager& scenes, Setup setup);

  // Builds the screen over the active scene; one already shown is replaced.
  void Show(GameServicesScreen screen);

  // The text of one line of a leaderboard: rank, score (its digits ungrouped, as the game
  // writes scores everywhere else) and the day it was reported, local time; `latest` marks
  // the newest of the best scores.
  static std::string ScoreLine(int rank, const LeaderboardScore& score, bool latest);
  // The state beside an achievement's title: "Unlocked" and the day, or "Locked".
  static std::string AchievementStateLine(const Achievement& achievement);

 private:
  // Where a part of the card goes on a wide window.
  struct WidePlace {
    UiRect* rect;
    Vector2 offset;
    Vector2 size;
  };
  using WidePlaces = std::vector<WidePlace>;

  void AddLeaderboards(SceneObject& panel, WidePlaces& wide);
  void AddAchievements(SceneObject& panel, WidePlaces& wide);
  TextLabel* Text(SceneObject& object, const std::string& text, float size, Color color,
                  bool bold) const;

  SceneManager& scenes_;
  Setup setup_;
};

}  // namespace vantrel
