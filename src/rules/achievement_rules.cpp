/*
 * Looks up achievement entries and turns moments of a game into lists of earned ids. The three
 * Earned functions keep no state and build a fresh list from their arguments, so the same id can
 * come back step after step. Outside the tutorial branch, a mode that fails Counts yields an empty
 * list.
 */
#include "rules/achievement_rules.h"

namespace vantrel {

const AchievementInfo* FindAchievement(std::string_view id) {
  for (const AchievementInfo& info : kAchievements) {
    if (info.id == id) return &info;
  }
  return nullptr;
}

namespace achievement_rules {
namespace {

bool Counts(GameMode mode) {
  return mode == GameMode::TimeAttack || mode == GameMode::LimitedTurns;
}

void AddScores(std::vector<std::string_view>& earned, std::int32_t score) {
  // The tests are independent, so a jump from 4000 to 20000 in one step yields both ids.
  if (score >= kFirstScore) earned.push_back(achievement_ids::kScore5000);
  if (score >= kHighScore) earned.push_back(achievement_ids::kScore20000);
}

}  // namespace

std::vector<std::string_view> EarnedAtEnd(const GameEnd& end) {
  std::vector<std::string_view> earned;
  if (end.mode == GameMode::Tutorial) {
    if (end.tutorialCompleted) earned.push_back(achievement_ids::kTutorial);
    return earned;
  }
  if (!Counts(end.mode)) return earned;
  if (!end.gaveUp) earned.push_back(achievement_ids::kFirstGame);
  // A game given up still earns its score ids; the first-game and clean ids need an end that was
  // not.
  AddScores(earned, end.score);
  if (end.mode == GameMode::LimitedTurns && !end.gaveUp && end.moves >= kCleanMoves &&
      end.refusedMoves == 0) {
    earned.push_back(achievement_ids::kCleanLimitedTurns);
  }
  return earned;
}

std::vector<std::string_view> EarnedByStep(GameMode mode, std::int32_t combo, std::int32_t score) {
  std::vector<std::string_view> earned;
  if (!Counts(mode)) return earned;
  AddScores(earned, score);
  if (combo >= kComboStep) earned.push_back(achievement_ids::kCombo4);
  return earned;
}

std::vector<std::string_view> EarnedByPowerUp(GameMode mode, std::int32_t triedBits,
                                              bool boardHadNoMove) {
  std::vector<std::string_view> earned;
  if (!Counts(mode)) return earned;
  // Bits above the low four are ignored: 0b0111 fails, 0b11111 passes.
  if ((triedBits & kAllPowerUpBits) == kAllPowerUpBits) {
    earned.push_back(achievement_ids::kAllPowerUps);
  }
  if (boardHadNoMove) earned.push_back(achievement_ids::kDeadBoardEscape);
  return earned;
}

}  // namespace achievement_rules
}  // namespace vantrel
