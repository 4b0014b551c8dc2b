#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace vantrel {

class FileDescriptor;

struct LeaderboardScore {
  std::int64_t score = 0;
  std::int64_t reportedAtUnixMs = 0;
  bool operator==(const LeaderboardScore&) const = default;
};

// The best reported scores of each leaderboard with the time of each report, kept in an SQLite
// file. Only the best kKeptScores of a leaderboard are kept, so the file stays small however
// long the game is played. The database is opened on first use; a file that cannot be opened or
// read makes the requests fail (logged once a cause), never the game. Nothing waits: a database
// another process holds fails the request at once, to be tried again later. A damaged file, or
// one of another shape, is set aside as `leaderboards.sqlite3.damaged-<time>` and a new one is
// started. A symbolic link at the database or at one of its side files is refused and left
// alone.
class LeaderboardStore {
 public:
  static constexpr const char* kFileName = "leaderboards.sqlite3";
  static constexpr int kKeptScores = 100;

  explicit LeaderboardStore(std::filesystem::path dataDir);
  ~LeaderboardStore();
  LeaderboardStore(const LeaderboardStore&) = delete;
  LeaderboardStore& operator=(const LeaderboardStore&) = delete;

  // Records a score and drops what falls out of the leaderboard's best kKeptScores (of equal
  // scores the earlier report stays), in one transaction.
  bool Report(const std::string& leaderboardId, std::int64_t score, std::int64_t reportedAtUnixMs);

  // The best `limit` scores of a leaderboard, best first; among equal scores the earlier
  // report comes first. None when the database cannot be read.
  std::optional<std::vector<LeaderboardScore>> TopScores(const std::string& leaderboardId,
                                                         int limit);

 private:
  // A damaged file is set aside and a new one opened, once.
  bool Open(bool setAsideDamaged = true);
  bool SetAsideAndReopen(const FileDescriptor& folder, const std::string& reason);
  // Says why a step failed; a database found damaged is closed, to be set aside at the next open.
  void Fail(const char* what);
  void Fail(const char* what, int code, const std::string& message);
  void Warn(const std::string& text);
  bool Insert(const std::string& leaderboardId, std::int64_t score, std::int64_t reportedAtUnixMs);
  bool Trim(const std::string& leaderboardId);

  std::filesystem::path path_;
  sqlite3* db_ = nullptr;
  std::string lastWarning_;
};

}  // namespace vantrel
