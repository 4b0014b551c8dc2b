#include "platform/services/leaderboard_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <string_view>
#include <system_error>
#include <utility>

#include "platform/files/private_folders.h"
#include "platform/files/regular_file.h"
#include "platform/files/rename_no_replace.h"
#include "platform/files/stamped_name.h"
#include "platform/log/log.h"

namespace vantrel {
namespace {

// SQLite gives a new row the largest id plus one, so a lower id means an earlier report and can
// settle ties. The index holds a board's rows in that same order.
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
    // A null statement marks a failed prepare: callers test get(), and finalizing null does
    // nothing.
    if (sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK) statement_ = nullptr;
  }
  ~Statement() { sqlite3_finalize(statement_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  sqlite3_stmt* get() const { return statement_; }

 private:
  sqlite3_stmt* statement_ = nullptr;
};

std::string DatabaseError(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

// The files SQLite keeps beside the database: a link at any of them would be written through.
constexpr std::array<const char*, 3> kSideFileSuffixes = {"-journal", "-wal", "-shm"};

// What a failed step says of the file: the database is damaged (or is not ours), it is only
// busy with another process, or something else is wrong (a read-only folder, a full disk).
enum class Fault { Damaged, Busy, Other };

Fault FaultOf(int code) {
  switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return Fault::Busy;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_ERROR:  // a schema of another kind: our statements do not fit it
      return Fault::Damaged;
    default:
      return Fault::Other;
  }
}

// Creates the tables when they are missing and checks that what is there is a whole database
// of this shape.
int SetUp(sqlite3* db) {
  if (const int code = sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr); code != SQLITE_OK) {
    return code;
  }
  Statement check(db, "PRAGMA quick_check");
  if (!check.get()) return sqlite3_errcode(db);
  const int step = sqlite3_step(check.get());
  if (step != SQLITE_ROW) return step;
  const auto* verdict = sqlite3_column_text(check.get(), 0);
  if (verdict == nullptr || std::string_view(reinterpret_cast<const char*>(verdict)) != "ok") {
    return SQLITE_CORRUPT;
  }
  Statement columns(db, "SELECT id, leaderboard, score, reported_at_ms FROM scores LIMIT 0");
  return columns.get() ? SQLITE_OK : sqlite3_errcode(db);
}

}  // namespace

LeaderboardStore::LeaderboardStore(std::filesystem::path dataDir)
    : path_(std::move(dataDir) / kFileName) {}

LeaderboardStore::~LeaderboardStore() { sqlite3_close(db_); }

void LeaderboardStore::Warn(const std::string& text) {
  // A fault met at every retry is said once, until another one comes.
  if (text == lastWarning_) return;
  lastWarning_ = text;
  LogWarning("leaderboards: " + text);
}

void LeaderboardStore::Fail(const char* what) {
  Fail(what, sqlite3_errcode(db_), DatabaseError(db_));
}

void LeaderboardStore::Fail(const char* what, int code, const std::string& message) {
  Warn(std::string(what) + ": " + message);
  // A file found damaged while in use is looked at again, and set aside, at the next open.
  if (FaultOf(code) == Fault::Damaged) {
    sqlite3_close(db_);
    db_ = nullptr;
  }
}

bool LeaderboardStore::Open(bool setAsideDamaged) {
  if (db_) return true;
  CreatePrivateFolders(path_.parent_path());
  std::string error;
  const FileDescriptor folder = OpenFolder(path_.parent_path(), error);
  if (!folder) {
    Warn(error);
    return false;
  }
  const std::string name = kFileName;
  for (const std::string& file : {name, name + kSideFileSuffixes[0], name + kSideFileSuffixes[1],
                                  name + kSideFileSuffixes[2]}) {
    if (IsSymbolicLinkIn(folder, file)) {
      Warn("refused " + (path_.parent_path() / file).string() +
           ": a symbolic link lies there; it is left alone");
      return false;
    }
  }
  // The scores are the user's alone; SQLite gives its side files the database's mode. The file
  // is closed again before SQLite opens it: closing any descriptor of a file drops the
  // process's locks on it.
  if (const RegularFileOpenResult created = OpenRegularFileIn(folder, name, O_RDWR | O_CREAT);
      created.status != RegularFileOpenResult::Status::Opened) {
    Warn("cannot open " + path_.string() + ": " + created.error);
    return false;
  }
  // SQLite's no-follow refuses a link anywhere on the path, and the way to the data folder may
  // well go through one (a home folder elsewhere): it is given the folder's own path.
  std::error_code resolveError;
  const std::filesystem::path folderPath =
      std::filesystem::canonical(path_.parent_path(), resolveError);
  if (resolveError) {
    Warn("cannot find the folder " + path_.parent_path().string() + ": " + resolveError.message());
    return false;
  }
  sqlite3* db = nullptr;
  int code =
      sqlite3_open_v2((folderPath / name).c_str(), &db,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
  if (code == SQLITE_OK) code = SetUp(db);
  if (code == SQLITE_OK) {
    db_ = db;
    return true;
  }
  const std::string reason = DatabaseError(db);
  sqlite3_close(db);
  if (FaultOf(code) != Fault::Damaged || !setAsideDamaged) {
    Warn("cannot open the database: " + reason);
    return false;
  }
  return SetAsideAndReopen(folder, reason);
}

bool LeaderboardStore::SetAsideAndReopen(const FileDescriptor& folder, const std::string& reason) {
  std::string error;
  const std::optional<std::filesystem::path> target = SetAsideDamaged(path_, error);
  if (!target) {
    Warn(path_.string() + " is damaged (" + reason + ") and " + error + "; no score is kept");
    return false;
  }
  // A journal of the damaged file goes with it, so that it is never played into the new one.
  const std::string name = kFileName;
  for (const char* suffix : kSideFileSuffixes) {
    const std::string side = name + suffix;
    const std::string moved = target->filename().string() + suffix;
    RenameNoReplace(folder.get(), side.c_str(), folder.get(), moved.c_str());
  }
  Warn(path_.string() + " is damaged (" + reason + "); set aside as " + target->string() +
       ", starting a new one");
  return Open(false);
}

bool LeaderboardStore::Report(const std::string& leaderboardId, std::int64_t score,
                              std::int64_t reportedAtUnixMs) {
  if (!Open()) return false;
  if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    Fail("cannot record a score");
    return false;
  }
  const bool ok = Insert(leaderboardId, score, reportedAtUnixMs) && Trim(leaderboardId) &&
                  sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  if (!ok) {
    const int code = sqlite3_errcode(db_);
    const std::string message = DatabaseError(db_);
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    Fail("cannot record a score", code, message);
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
    Fail("cannot read scores");
    return std::nullopt;
  }
  std::vector<LeaderboardScore> scores;
  int step = SQLITE_ROW;
  while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
    scores.push_back({sqlite3_column_int64(statement, 0), sqlite3_column_int64(statement, 1)});
  }
  if (step != SQLITE_DONE) {
    Fail("cannot read scores");
    return std::nullopt;
  }
  return scores;
}

}  // namespace vantrel
