/*
 * Checks that a LeaderboardStore keeps a bounded number of best scores for each leaderboard and
 * finds them again after reopening. Scores are listed best first, and equal scores in the order of
 * their times. The fixture's clock_ rises with every report, so a time identifies a single report.
 */
#include "platform/services/leaderboard_store.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/services/temp_data_dir.h"

namespace vantrel {
namespace {

constexpr int kKept = LeaderboardStore::kKeptScores;
// Far more than is kept, so a listing shows every row that is still stored.
constexpr int kEveryRow = 10 * kKept;

class LeaderboardStoreTest : public ::testing::Test {
 protected:
  // Reports kKept scores 1000, 1010, ... on `board`, at times 1, 2, ...
  void Fill(const std::string& board) {
    // ASSERT_TRUE leaves only Fill when a report fails; the calling test goes on.
    for (int i = 0; i < kKept; ++i) ASSERT_TRUE(store_.Report(board, 1000 + 10 * i, ++clock_));
  }
  std::vector<LeaderboardScore> Stored(const std::string& board) {
    // A listing that fails looks like an empty one here, so the tests check the size before using
    // front or back.
    return store_.TopScores(board, kEveryRow).value_or(std::vector<LeaderboardScore>{});
  }

  // Must stay above store_, which is built from its path and destroyed before it.
  testing::TempDataDir dir_;
  LeaderboardStore store_{dir_.path()};
  std::int64_t clock_ = 0;
};

TEST_F(LeaderboardStoreTest, AFullLeaderboardKeepsItsBestScoresOnly) {
  Fill("time");
  ASSERT_EQ(Stored("time").size(), static_cast<std::size_t>(kKept));
  const std::int64_t lowest = 1000;
  const std::int64_t highest = 1000 + 10 * (kKept - 1);

  // On the full board 1001 pushes out 1000. The new best then pushes out 1001, which leaves 1010
  // as the lowest.
  struct Case {
    const char* what;
    std::int64_t score;
    bool kept;
    std::int64_t lowestAfter;
  };
  // Each case reports into the leaderboard that the cases before it left.
  const Case cases[] = {
      {"below the lowest", lowest - 1, false, lowest},
      {"equal to the lowest: the earlier report stays", lowest, false, lowest},
      {"just above the lowest", lowest + 1, true, lowest + 1},
      {"a new best", highest + 1, true, lowest + 10},
  };
  for (const Case& c : cases) {
    const std::int64_t at = ++clock_;
    // Report succeeds even when the score is too low to be kept; only the listing shows the
    // difference.
    ASSERT_TRUE(store_.Report("time", c.score, at)) << c.what;
    const std::vector<LeaderboardScore> stored = Stored("time");
    ASSERT_EQ(stored.size(), static_cast<std::size_t>(kKept)) << c.what;
    EXPECT_EQ(stored.back().score, c.lowestAfter) << c.what;
    bool found = false;
    for (const LeaderboardScore& entry : stored) found = found || entry.reportedAtUnixMs == at;
    EXPECT_EQ(found, c.kept) << c.what;
  }
  EXPECT_EQ(Stored("time").front().score, highest + 1);
}

TEST_F(LeaderboardStoreTest, EachLeaderboardKeepsItsOwnBest) {
  Fill("time");
  // 1 is lower than every score on the other board, so it would be lost if they shared a limit.
  ASSERT_TRUE(store_.Report("turns", 1, ++clock_));
  ASSERT_TRUE(store_.Report("time", 5000, ++clock_));
  EXPECT_EQ(Stored("time").size(), static_cast<std::size_t>(kKept));
  ASSERT_EQ(Stored("turns").size(), 1u);
  EXPECT_EQ(Stored("turns").front().score, 1);
}

TEST_F(LeaderboardStoreTest, UpToTheBoundEveryScoreIsKeptAcrossARestart) {
  // One below the limit, all equal, so that the report after reopening fills the last place.
  for (int i = 0; i < kKept - 1; ++i) ASSERT_TRUE(store_.Report("time", 7, ++clock_));
  LeaderboardStore reopened(dir_.path());
  ASSERT_TRUE(reopened.Report("time", 7, ++clock_));
  const auto stored = reopened.TopScores("time", kEveryRow);
  ASSERT_TRUE(stored);
  ASSERT_EQ(stored->size(), static_cast<std::size_t>(kKept));
  // Among equal scores the earliest comes first: time 1 in front and the latest, clock_, at the
  // back.
  EXPECT_EQ(stored->front().reportedAtUnixMs, 1);
  EXPECT_EQ(stored->back().reportedAtUnixMs, clock_);
}

}  // namespace
}  // namespace vantrel
