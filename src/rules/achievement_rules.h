#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "rules/game_mode.h"

namespace vantrel {

// The achievements of the game, in the order the achievements screen lists them.
namespace achievement_ids {
inline constexpr std::string_view kFirstGame = "first-game";
inline constexpr std::string_view kScore5000 = "score-5000";
inline constexpr std::string_view kScore20000 = "score-20000";
inline constexpr std::string_view kCombo4 = "combo-4";
inline constexpr std::string_view kCleanLimitedTurns = "clean-limited-turns";
inline constexpr std::string_view kAllPowerUps = "all-power-ups";
inline constexpr std::string_view kDeadBoardEscape = "dead-board-escape";
inline constexpr std::string_view kTutorial = "tutorial";
}  // namespace achievement_ids

struct AchievementInfo {
  std::string_view id;
  std::string_view title;
  std::string_view description;
};

inline constexpr std::array<AchievementInfo, 8> kAchievements{{
    {achievement_ids::kFirstGame, "First Game", "Finish a game"},
    {achievement_ids::kScore5000, "5000 Points", "Score 5000 points in one game"},
    {achievement_ids::kScore20000, "20000 Points", "Score 20000 points in one game"},
    {achievement_ids::kCombo4, "Combo of 4", "Reach the fourth step of a cascade"},
    {achievement_ids::kCleanLimitedTurns, "Clean Sweep",
     "20 Limited Turns moves, none of them refused"},
    {achievement_ids::kAllPowerUps, "Toolbox", "Use each of the four power-ups"},
    {achievement_ids::kDeadBoardEscape, "Way Out", "Use a power-up on a board with no move"},
    {achievement_ids::kTutorial, "Quick Learner", "Finish the tutorial"},
}};

// The entry of `id`; none for an id the game does not define.
const AchievementInfo* FindAchievement(std::string_view id);

namespace achievement_rules {

inline constexpr std::int32_t kFirstScore = 5000;
inline constexpr std::int32_t kHighScore = 20000;
inline constexpr std::int32_t kComboStep = 4;
inline constexpr int kCleanMoves = 20;
// The power-ups tried, one bit each; all four make the set.
inline constexpr std::int32_t kAllPowerUpBits = 0b1111;

// How a game ended, as its finale sees it.
struct GameEnd {
  GameMode mode = GameMode::None;
  // Given up or left: the objective did not run out.
  bool gaveUp = false;
  std::int32_t score = 0;
  // The moves that stood, and those refused (a line let go where it matched nothing).
  int moves = 0;
  int refusedMoves = 0;
  // The tutorial's last section was reached.
  bool tutorialCompleted = false;
};

// What each moment of a game earns; an id already unlocked keeps its first date, so these
// say only what the moment deserves. The tutorial earns nothing but its own.
std::vector<std::string_view> EarnedAtEnd(const GameEnd& end);
// A cascade step of `combo` has been scored and the game's score is now `score`.
std::vector<std::string_view> EarnedByStep(GameMode mode, std::int32_t combo, std::int32_t score);
// A power-up has been used; `triedBits` holds it and every one tried before, across games.
std::vector<std::string_view> EarnedByPowerUp(GameMode mode, std::int32_t triedBits,
                                              bool boardHadNoMove);

}  // namespace achievement_rules
}  // namespace vantrel
