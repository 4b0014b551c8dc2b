#include "platform/services/leaderboard_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/log/log.h"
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

namespace fs = std::filesystem;

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The warnings logged while `run` runs.
template <typename Run>
std::vector<std::string> WarningsOf(Run run) {
  std::vector<std::string> warnings;
  SetLogSink([&](LogLevel level, std::string_view text) {
    if (level == LogLevel::Warning) warnings.emplace_back(text);
  });
  run();
  ResetLogSink();
  return warnings;
}

std::vector<fs::path> SetAside(const fs::path& dir) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.path().filename().string().starts_with("leaderboards.sqlite3.damaged-")) {
      found.push_back(entry.path());
    }
  }
  return found;
}

// Damage of every kind is set aside whole under a name of its own, never over an earlier one,
// and a new database takes the score; one warning says so.
TEST(LeaderboardStoreDamage, ADamagedFileIsSetAsideAndANewOneStarted) {
  testing::TempDataDir made;
  {
    LeaderboardStore store(made.path());
    for (int i = 0; i < 3 * kKept; ++i)
      ASSERT_TRUE(store.Report("b" + std::to_string(i % 3), i, i));
  }
  const std::string whole = Bytes(made.path() / LeaderboardStore::kFileName);
  std::mt19937 random(7);
  std::string noise(8192, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  std::string garbageBody = whole.substr(0, 100) + noise;
  const std::string otherSchema = [] {
    testing::TempDataDir other;
    const fs::path file = other.path() / "other.sqlite3";
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE scores (name TEXT); INSERT INTO scores VALUES ('x');", nullptr,
                 nullptr, nullptr);
    sqlite3_close(db);
    return Bytes(file);
  }();
  const struct {
    const char* kind;
    std::string bytes;
  } cases[] = {{"random bytes", noise},
               {"a garbage body", garbageBody},
               {"a truncated file", whole.substr(0, whole.size() / 2)},
               {"another schema", otherSchema}};

  testing::TempDataDir dir;
  const fs::path file = dir.path() / LeaderboardStore::kFileName;
  std::size_t setAside = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
    LeaderboardStore store(dir.path());
    bool reported = false;
    const auto warnings =
        WarningsOf([&] { reported = store.Report("time", 42, 1) && store.Report("time", 43, 2); });
    EXPECT_TRUE(reported);
    ASSERT_EQ(warnings.size(), 1u) << ::testing::PrintToString(warnings);
    EXPECT_NE(warnings[0].find("set aside as"), std::string::npos) << warnings[0];
    EXPECT_EQ(store.TopScores("time", 10)->size(), 2u);
    // Every earlier copy is still there, and this one holds exactly what was damaged.
    const std::vector<fs::path> copies = SetAside(dir.path());
    ASSERT_EQ(copies.size(), ++setAside);
    bool found = false;
    for (const fs::path& copy : copies) found = found || Bytes(copy) == c.bytes;
    EXPECT_TRUE(found);
    fs::remove(file);
  }
}

// The way to the data folder may go through a link of the user's own: only a link in the
// place of the database itself is refused.
TEST(LeaderboardStoreLinks, AFolderReachedThroughALinkIsUsed) {
  testing::TempDataDir dir;
  fs::create_directories(dir.path() / "real");
  fs::create_directory_symlink(dir.path() / "real", dir.path() / "home");
  LeaderboardStore store(dir.path() / "home" / "vantrel");
  EXPECT_TRUE(store.Report("time", 5, 1));
  EXPECT_TRUE(fs::is_regular_file(dir.path() / "real" / "vantrel" / LeaderboardStore::kFileName));
}

// Another process holding the database makes a report fail at once, not wait; once it lets
// go, the next report is recorded.
TEST(LeaderboardStoreLock, ABusyDatabaseFailsAtOnceAndWorksWhenFree) {
  testing::TempDataDir dir;
  LeaderboardStore store(dir.path());
  ASSERT_TRUE(store.Report("time", 1, 1));
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((dir.path() / LeaderboardStore::kFileName).c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_FALSE(store.Report("time", 2, 2));
  EXPECT_TRUE(SetAside(dir.path()).empty());  // busy is not damaged
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_TRUE(store.Report("time", 3, 3));
  EXPECT_EQ(store.TopScores("time", 10)->size(), 2u);
}

// A link planted at the database or at its journal is never followed: nothing is created or
// turned into a database through it, and the link stays where it is.
TEST(LeaderboardStoreLinks, APlantedLinkIsRefusedAndLeftAlone) {
  const struct {
    const char* at;
    bool targetExists;
  } cases[] = {{"leaderboards.sqlite3", false},
               {"leaderboards.sqlite3", true},
               {"leaderboards.sqlite3-journal", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.at) + (c.targetExists ? " to an empty file" : " to no file"));
    testing::TempDataDir dir;
    const fs::path data = dir.path() / "data";
    fs::create_directories(data);
    const fs::path elsewhere = dir.path() / "elsewhere";
    if (c.targetExists) std::ofstream{elsewhere};
    fs::create_symlink(elsewhere, data / c.at);
    LeaderboardStore store(data);
    bool reported = true;
    const auto warnings = WarningsOf([&] {
      reported = store.Report("time", 1, 1);
      store.Report("time", 2, 2);
    });
    EXPECT_FALSE(reported);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("symbolic link"), std::string::npos) << warnings[0];
    EXPECT_TRUE(fs::is_symlink(data / c.at));
    EXPECT_EQ(fs::exists(elsewhere), c.targetExists);
    if (c.targetExists) {
      EXPECT_EQ(fs::file_size(elsewhere), 0u);
    }
  }
}

}  // namespace
}  // namespace vantrel
