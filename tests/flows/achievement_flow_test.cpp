#include <cmath>
#include <string>

#include "app/state_dump.h"
#include "board/achievement_tracker.h"
#include "economy/power_ups.h"
#include "flow_fixture.h"
#include "rules/achievement_rules.h"
#include "shell/achievement_notice.h"

namespace vantrel::testing {
namespace {

constexpr int kNoticeFrames = static_cast<int>(AchievementNotice::kShowDuration * 60.0 + 0.5);

class AchievementFlowTest : public FlowTest {
 protected:
  void Play(GameMode mode, bool liveAfterCascade = true) {
    Open(mode);
    StepUntilBoardWaits();
    Load(MakeKnownBoard(liveAfterCascade));
  }
  // Column 2 down by one cell: a two-step cascade on the known board.
  void PlayTheMatch() { Drag(2, 3, true, -1.0f, 6); }
  // The checkerboard of 1 and 5 alone: no shift completes anything.
  void LoadDeadBoard() {
    KnownBoard dead = MakeKnownBoard(false);
    for (int x = 0; x < BOARD_SIZE; ++x) {
      for (int y = 0; y < BOARD_SIZE; ++y) dead.tiles[x][y] = (x + y) % 2 == 0 ? 1 : 5;
    }
    Load(dead);
    ASSERT_TRUE(AchievementTracker::HasNoMove(*Board().boardLogic()));
  }
  void GiveUp() {
    ASSERT_TRUE(harness.ClickButton("EndGameBtn"));
    ASSERT_TRUE(harness.ClickButton("EndGameBtn"));
    ASSERT_TRUE(harness.StepUntil([this] { return FinalScoreShown(); }, 900));
  }
  // The day stored for `id` in the file on disk; 0 when none.
  std::int32_t SavedDay(std::string_view id) const {
    Preferences onDisk(preferences->FilePath());
    onDisk.Load();
    return onDisk.GetInt(Achievements::Key(id), 0);
  }
  std::optional<std::string> Notice() const { return harness.LabelText("AchievementNoticeTxt"); }
  static std::string NoticeOf(std::string_view title) {
    return std::string(AchievementNotice::kHeading) + "\n" + std::string(title);
  }
  // The ids unlocked now, in the game's order.
  static std::vector<std::string_view> Unlocked() {
    std::vector<std::string_view> ids;
    for (const AchievementInfo& info : kAchievements) {
      if (Achievements::Read(info.id).unlocked()) ids.push_back(info.id);
    }
    return ids;
  }
};

TEST_F(AchievementFlowTest, AStepThatPassesTheScoreUnlocksItWithANoticeDuringPlay) {
  Play(GameMode::LimitedTurns);
  SafeMemory::SetInt("score", 4990);
  PlayTheMatch();
  ASSERT_TRUE(harness.StepUntil([this] { return Notice() == NoticeOf("5000 Points"); }, 600));
  EXPECT_TRUE(Board().isDestroying());  // told at once, while the cascade runs
  EXPECT_EQ(SavedDay(achievement_ids::kScore5000), kTestDay);
  EXPECT_EQ(Unlocked(), std::vector<std::string_view>{achievement_ids::kScore5000});
  // A small card for a while, then gone; play goes on under it.
  harness.Step(kNoticeFrames + 2);
  EXPECT_EQ(Notice(), std::nullopt);
  EXPECT_NE(StateDumpJson(harness.engine()).find(R"("score-5000":"2027-01-02")"),
            std::string::npos);

  // A later day passes the mark again: the first date stays and nothing is told.
  Achievements::Connect(preferences.get(), [] { return 20270309; });
  StepUntilBoardWaits();
  Load(MakeKnownBoard(true));
  PlayTheMatch();
  bool told = false;
  for (int frame = 0; frame < 240; ++frame) {
    harness.Step();
    told = told || Notice().has_value();
  }
  EXPECT_FALSE(told);
  EXPECT_EQ(SavedDay(achievement_ids::kScore5000), kTestDay);
}

TEST_F(AchievementFlowTest, AGameThatRunsOutIsFinishedAndSavedWithItsPayout) {
  Play(GameMode::TimeAttack);
  SafeMemory::SetInt("time", 5);
  ASSERT_TRUE(harness.StepUntil([this] { return FinalScoreShown(); }, 900));
  EXPECT_EQ(watch.Summary().endedBy, "time");
  EXPECT_EQ(Unlocked(), std::vector<std::string_view>{achievement_ids::kFirstGame});
  Preferences onDisk(preferences->FilePath());
  onDisk.Load();
  EXPECT_EQ(onDisk.GetInt("achievement.first-game", 0), kTestDay);
  EXPECT_EQ(onDisk.GetString("balance"), preferences->GetString("balance"));
}

TEST_F(AchievementFlowTest, AGameGivenUpIsNotFinishedButKeepsItsScore) {
  Play(GameMode::TimeAttack);
  SafeMemory::SetInt("score", 20000);
  GiveUp();
  EXPECT_EQ(Unlocked(), (std::vector<std::string_view>{achievement_ids::kScore5000,
                                                       achievement_ids::kScore20000}));
}

// The twentieth move of a Limited Turns game ends it; clean only without a refused move.
class CleanGameFlowTest : public AchievementFlowTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CleanGameFlowTest, TwentyMovesWithoutARefusedOneAreClean) {
  const bool refuseOne = GetParam();
  Play(GameMode::LimitedTurns);
  if (refuseOne) {
    Drag(3, 5, false, 1.0f, 6);  // completes nothing: it goes back
    ASSERT_EQ(Board().tally.refusedMoves, 1);
    harness.Step(30);
  }
  Board().tally.moves = 19;
  SafeMemory::SetInt("turns", 1);
  PlayTheMatch();
  ASSERT_TRUE(harness.StepUntil([this] { return FinalScoreShown(); }, 1200));
  EXPECT_EQ(Board().tally.moves, 20);
  EXPECT_EQ(Achievements::Read(achievement_ids::kCleanLimitedTurns).unlocked(), !refuseOne);
  EXPECT_TRUE(Achievements::Read(achievement_ids::kFirstGame).unlocked());
}

INSTANTIATE_TEST_SUITE_P(RefusedOrNot, CleanGameFlowTest, ::testing::Bool());

TEST_F(AchievementFlowTest, APowerUpOnABoardWithNoMoveIsTheWayOut) {
  PowerUps::ChangePowerUpLeft("regenLeft", 1);
  PowerUps::ChangePowerUpLeft("overtimeLeft", 1);
  Play(GameMode::LimitedTurns);
  // On a board with a move, Overtime is no way out.
  ASSERT_TRUE(harness.ClickButton("OTBtn"));
  EXPECT_EQ(Unlocked(), std::vector<std::string_view>{});
  LoadDeadBoard();
  ASSERT_TRUE(harness.ClickButton("RegenBtn"));
  EXPECT_EQ(Unlocked(), std::vector<std::string_view>{achievement_ids::kDeadBoardEscape});
  EXPECT_EQ(SavedDay(achievement_ids::kDeadBoardEscape), kTestDay);
  // Saved with the spend: the stock on disk is the one that paid for it.
  Preferences onDisk(preferences->FilePath());
  onDisk.Load();
  EXPECT_EQ(onDisk.GetString("regenLeft"), preferences->GetString("regenLeft"));
  EXPECT_EQ(onDisk.GetInt("powerUpsTried", 0), 3);
  harness.Step();
  EXPECT_EQ(Notice(), NoticeOf("Way Out"));
}

TEST_F(AchievementFlowTest, AWrongMoveKeptOnABoardWithNoMoveIsTheWayOut) {
  PowerUps::ChangePowerUpLeft("wrongMoveLeft", 1);
  Play(GameMode::TimeAttack);
  LoadDeadBoard();
  ASSERT_TRUE(harness.ClickButton("WMBtn"));
  Drag(3, 5, false, 1.0f, 6);
  ASSERT_TRUE(WrongMove::used);
  EXPECT_EQ(Board().tally.refusedMoves, 0);
  EXPECT_EQ(Unlocked(), std::vector<std::string_view>{achievement_ids::kDeadBoardEscape});
  EXPECT_EQ(Achievements::PowerUpsTried(), 4);
}

// The four need not be used in one game: the ones tried are kept across games.
TEST_F(AchievementFlowTest, TheFourthPowerUpEverUsedCompletesTheSet) {
  preferences->SetInt("powerUpsTried", 0b1101);  // all but Overtime, in earlier games
  PowerUps::ChangePowerUpLeft("overtimeLeft", 1);
  Play(GameMode::TimeAttack);
  ASSERT_TRUE(harness.ClickButton("OTBtn"));
  EXPECT_EQ(Unlocked(), std::vector<std::string_view>{achievement_ids::kAllPowerUps});
  harness.Step();
  EXPECT_EQ(Notice(), NoticeOf("Toolbox"));
}

// Unlocked together at the end, they are told one after the other.
TEST_F(AchievementFlowTest, SeveralUnlocksAreToldInTurn) {
  Play(GameMode::TimeAttack);
  SafeMemory::SetInt("score", 25000);
  SafeMemory::SetInt("time", 5);
  ASSERT_TRUE(harness.StepUntil([this] { return Notice() == NoticeOf("First Game"); }, 600));
  ASSERT_TRUE(
      harness.StepUntil([this] { return Notice() == NoticeOf("5000 Points"); }, kNoticeFrames + 5));
  ASSERT_TRUE(harness.StepUntil([this] { return Notice() == NoticeOf("20000 Points"); },
                                kNoticeFrames + 5));
  ASSERT_TRUE(harness.StepUntil([this] { return !Notice().has_value(); }, kNoticeFrames + 5));
}

}  // namespace
}  // namespace vantrel::testing
