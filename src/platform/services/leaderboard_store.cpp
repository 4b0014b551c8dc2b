#include "platform/services/leaderboard_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <system_error>
#include <utility>

#include "platform/files/private_folders.h"
#include "platform/log/log.h"

namespace vantrel {
namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS scores ("
    "  id INTEGER PRIMARY KEY,"
    "  leaderboard TEXT NOT NULL,"
    "  score INTEGER NOT NULL,"
    "  reported_at_ms INTEGER NOT NULL);"
    "CREATE INDEX IF NOT EXISTS scores_by_board ON scores (leaderboard, score DESC, id);";

// A prepared statement that finalizes itself.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK) statement_ = nullptr;
  }
  ~Statement() { sqlite3_finalize(statement_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  sqlite3_stmt* get() const { return statement_; }

 private:
  sqlite3_stmt* statement_ = nullptr;
};

void LogDatabaseError(sqlite3* db, const char* what) {
  LogWarning(std::string("leaderboards: ") + what + ": " +
             (db ? sqlite3_errmsg(db) : "out of memory"));
}

}  // namespace

LeaderboardStore::LeaderboardStore(std::filesystem::path dataDir)
    : path_(std::move(dataDir) / kFileName) {}

LeaderboardStore::~LeaderboardStore() { sqlite3_close(db_); }

bool LeaderboardStore::Open() {
  if (db_) return true;
  CreatePrivateFolders(path_.parent_path());
  // The scores are the user's alone; SQLite gives its side files the database's mode.
  const int created = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (created >= 0) ::close(created);
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    LogDatabaseError(db, "cannot open the database");
    sqlite3_close(db);
    return false;
  }
  sqlite3_busy_timeout(db, 1000);
  if (sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
    LogDatabaseError(db, "cannot set up the database");
    sqlite3_close(db);
    return false;
  }
  db_ = db;
  return true;
}

bool LeaderboardStore::Report(const std::string& leaderboardId, std::int64_t score,
                              std::int64_t reportedAtUnixMs) {
  if (!Open()) return false;
  if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    LogDatabaseError(db_, "cannot record a score");
    return false;
  }
  const bool ok = Insert(leaderboardId, score, reportedAtUnixMs) && Trim(leaderboardId) &&
                  sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  if (!ok) {
    LogDatabaseError(db_, "cannot record a score");
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  return ok;
}

bool LeaderboardStore::Insert(const std::string& leaderboardId, std::int64_t score,
                              std::int64_t reportedAtUnixMs) {
  Statement insert(db_,
                   "INSERT INTO scores (leaderboard, score, reported_at_ms) VALUES (?1, ?2, ?3)");
  sqlite3_stmt* statement = insert.get();
  return statement &&
         sqlite3_bind_text(statement, 1, leaderboardId.data(),
                           static_cast<int>(leaderboardId.size()), SQLITE_TRANSIENT) == SQLITE_OK &&
         sqlite3_bind_int64(statement, 2, score) == SQLITE_OK &&
         sqlite3_bind_int64(statement, 3, reportedAtUnixMs) == SQLITE_OK &&
         sqlite3_step(statement) == SQLITE_DONE;
}

bool LeaderboardStore::Trim(const std::string& leaderboardId) {
  // The same order as TopScores, so what is dropped is exactly what it would never show.
  Statement trim(
      db_,
      "DELETE FROM scores WHERE leaderboard = ?1 AND id NOT IN ("
      "SELECT id FROM scores WHERE leaderboard = ?1 ORDER BY score DESC, id ASC LIMIT ?2)");
  sqlite3_stmt* statement = trim.get();
  return statement &&
         sqlite3_bind_text(statement, 1, leaderboardId.data(),
                           static_cast<int>(leaderboardId.size()), SQLITE_TRANSIENT) == SQLITE_OK &&
         sqlite3_bind_int(statement, 2, kKeptScores) == SQLITE_OK &&
         sqlite3_step(statement) == SQLITE_DONE;
}

std::optional<std::vector<LeaderboardScore>> LeaderboardStore::TopScores(
    const std::string& leaderboardId, int limit) {
  if (!Open()) return std::nullopt;
  Statement select(db_,
                   "SELECT score, reported_at_ms FROM scores WHERE leaderboard = ?1 "
                   "ORDER BY score DESC, id ASC LIMIT ?2");
  sqlite3_stmt* statement = select.get();
  if (!statement ||
      sqlite3_bind_text(statement, 1, leaderboardId.data(), static_cast<int>(leaderboardId.size()),
                        SQLITE_TRANSIENT) != SQLITE_OK ||
      sqlite3_bind_int(statement, 2, limit < 0 ? 0 : limit) != SQLITE_OK) {
    LogDatabaseError(db_, "cannot read scores");
    return std::nullopt;
  }
  std::vector<LeaderboardScore> scores;
  int step = SQLITE_ROW;
  while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
    scores.push_back({sqlite3_column_int64(statement, 0), sqlite3_column_int64(statement, 1)});
  }
  if (step != SQLITE_DONE) {
    LogDatabaseError(db_, "cannot read scores");
    return std::nullopt;
  }
  return scores;
}

}  // namespace vantrel
