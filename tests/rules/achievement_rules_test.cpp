/*
 * Checks the rules that turn the end of a game, a single step or a power-up use into a list of
 * achievement ids, and the table those ids come from. Each rule is called directly with plain
 * values, so no game has to be played and no state is carried from one case to the next. The
 * expected lists are compared as vectors, which makes the order of the ids part of the result.
 */
#include "rules/achievement_rules.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {
namespace {

using achievement_rules::GameEnd;
using Ids = std::vector<std::string_view>;

constexpr GameMode kTA = GameMode::TimeAttack;
constexpr GameMode kLT = GameMode::LimitedTurns;
constexpr GameMode kTut = GameMode::Tutorial;

TEST(AchievementRules, TheGameDefinesEightDistinctAchievements) {
  std::set<std::string_view> ids;
  for (const AchievementInfo& info : kAchievements) {
    EXPECT_FALSE(info.title.empty()) << info.id;
    EXPECT_FALSE(info.description.empty()) << info.id;
    ids.insert(info.id);
    // Compares addresses: the lookup must return the table's own entry, not a copy. Two entries
    // sharing an id would fail here for at least one of them.
    EXPECT_EQ(FindAchievement(info.id), &info);
  }
  EXPECT_EQ(ids.size(), 8u);
  EXPECT_EQ(FindAchievement("combo-5"), nullptr);
}

TEST(AchievementRules, TheEndOfAGameEarnsByHowItWent) {
  struct Case {
    const char* what;
    GameEnd end;
    Ids earned;
  };
  using namespace achievement_ids;
  // The values after the mode read as given up, score, moves, refused moves and tutorial finished.
  // The tutorial rows go by the last flag alone: given up is true in both, and a score of 30000
  // adds nothing.
  const Case cases[] = {
      {"a Time Attack game finished", {kTA, false, 1200, 8, 3, false}, {kFirstGame}},
      {"given up: not finished", {kTA, true, 1200, 8, 0, false}, {}},
      {"given up still keeps its score", {kTA, true, 5000, 8, 0, false}, {kScore5000}},
      {"just under 5000", {kLT, false, 4999, 20, 1, false}, {kFirstGame}},
      {"20000 earns both",
       {kTA, false, 20000, 30, 2, false},
       {kFirstGame, kScore5000, kScore20000}},
      {"20 clean Limited Turns moves",
       {kLT, false, 3000, 20, 0, false},
       {kFirstGame, kCleanLimitedTurns}},
      {"22 clean moves after Overtime",
       {kLT, false, 3000, 22, 0, false},
       {kFirstGame, kCleanLimitedTurns}},
      {"one refused move", {kLT, false, 3000, 20, 1, false}, {kFirstGame}},
      {"19 moves", {kLT, false, 3000, 19, 0, false}, {kFirstGame}},
      {"clean but given up", {kLT, true, 3000, 20, 0, false}, {}},
      {"clean in Time Attack does not count", {kTA, false, 3000, 25, 0, false}, {kFirstGame}},
      {"the tutorial finished", {kTut, true, 30000, 25, 0, true}, {kTutorial}},
      {"the tutorial left early", {kTut, true, 30000, 25, 0, false}, {}},
      {"no mode", {GameMode::None, false, 30000, 25, 0, true}, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(achievement_rules::EarnedAtEnd(c.end), c.earned) << c.what;
  }
}

TEST(AchievementRules, AStepEarnsByItsComboAndTheScore) {
  using namespace achievement_ids;
  EXPECT_EQ(achievement_rules::EarnedByStep(kTA, 3, 4999), Ids{});
  EXPECT_EQ(achievement_rules::EarnedByStep(kTA, 4, 900), Ids{kCombo4});
  // Both limits are inclusive, and score ids come before the combo id.
  EXPECT_EQ(achievement_rules::EarnedByStep(kLT, 6, 5000), (Ids{kScore5000, kCombo4}));
  EXPECT_EQ(achievement_rules::EarnedByStep(kLT, 1, 20001), (Ids{kScore5000, kScore20000}));
  EXPECT_EQ(achievement_rules::EarnedByStep(kTut, 5, 30000), Ids{});
}

TEST(AchievementRules, APowerUpEarnsTheSetAndTheWayOut) {
  using namespace achievement_ids;
  EXPECT_EQ(achievement_rules::EarnedByPowerUp(kTA, 0b0111, false), Ids{});
  // The set needs all four bits; 0b0111 above has three and earns nothing.
  EXPECT_EQ(achievement_rules::EarnedByPowerUp(kTA, 0b1111, false), Ids{kAllPowerUps});
  EXPECT_EQ(achievement_rules::EarnedByPowerUp(kLT, 0b0001, true), Ids{kDeadBoardEscape});
  EXPECT_EQ(achievement_rules::EarnedByPowerUp(kLT, 0b1111, true),
            (Ids{kAllPowerUps, kDeadBoardEscape}));
  EXPECT_EQ(achievement_rules::EarnedByPowerUp(kTut, 0b1111, true), Ids{});
}

}  // namespace
}  // namespace vantrel
