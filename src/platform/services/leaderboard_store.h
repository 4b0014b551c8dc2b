#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace vantrel {

struct LeaderboardScore {
  std::int64_t score = 0;
  std::int64_t reportedAtUnixMs = 0;
  bool operator==(const LeaderboardScore&) const = default;
};

// Every reported score with the time of its report, kept in an SQLite file. The database is
// opened on first use; a file that cannot be opened or read makes the requests fail (logged),
// never the game.
class LeaderboardStore {
 public:
  static constexpr const char* kFileName = "leaderboards.sqlite3";

  explicit LeaderboardStore(std::filesystem::path dataDir);
  ~LeaderboardStore();
  LeaderboardStore(const LeaderboardStore&) = delete;
  LeaderboardStore& operator=(const LeaderboardStore&) = delete;

  bool Report(const std::string& leaderboardId, std::int64_t score, std::int64_t reportedAtUnixMs);

  // The best `limit` scores of a leaderboard, best first; among equal scores the earlier
  // report comes first. None when the database cannot be read.
  std::optional<std::vector<LeaderboardScore>> TopScores(const std::string& leaderboardId, int limit);

 private:
  bool Open();

  std::filesystem::path path_;
  sqlite3* db_ = nullptr;
};

}  // namespace vantrel
