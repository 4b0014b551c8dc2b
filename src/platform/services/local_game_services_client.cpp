/*
 * Requests run straight against the leaderboard store and the saved-game files, and each result
 * goes by value into a queued callback that Pump() delivers. Activate() has to come before
 * Authenticate(), and a successful sign-in opens the way to score reports, saved games and
 * screens. A score that the store does not take joins an in-memory backlog, which later reports
 * and Pump() drain from the front. A saved game goes through open, read and commit, with the set
 * of open names deciding which handles still count.
 */
#include "platform/services/local_game_services_client.h"

#include <chrono>
#include <system_error>
#include <utility>

#include "platform/files/private_folders.h"
#include "platform/log/log.h"

namespace vantrel {
namespace {

// Wall-clock time, stored with a score; among equal scores it decides which ranks first.
std::int64_t NowUnixMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

// dataDir_ is declared before both stores, so it is initialized first and they are built from the
// member, not from the moved-from parameter.
LocalGameServicesClient::LocalGameServicesClient(std::filesystem::path dataDir)
    : dataDir_(std::move(dataDir)),
      leaderboards_(dataDir_),
      savedGames_(dataDir_ / kSavedGamesFolder) {}

void LocalGameServicesClient::Activate(bool debugLogging) {
  activated_ = true;
  debugLogging_ = debugLogging;
}

void LocalGameServicesClient::Debug(const std::string& message) const {
  if (debugLogging_) LogInfo("game services: " + message);
}

// Nothing clears authenticated_ once it is set, so one success lasts as long as the client.
void LocalGameServicesClient::Authenticate(SignInCallback callback) {
  // The local profile is this device's user; it can sign in wherever its data can be kept.
  std::error_code error;
  // The checks stop at the first that fails, so no folder is created before Activate(). The
  // error_code form makes is_directory answer false where the other form would throw.
  const bool success = activated_ && CreatePrivateFolders(dataDir_).ok &&
                       std::filesystem::is_directory(dataDir_, error);
  if (success) authenticated_ = true;
  Debug(std::string("sign-in ") + (success ? "succeeded" : "failed"));
  if (callback) queue_.Post([callback = std::move(callback), success] { callback(success); });
}

void LocalGameServicesClient::ReportScore(std::int64_t score, const std::string& leaderboardId,
                                          ScoreReportCallback callback) {
  const bool validId = !leaderboardId.empty() && leaderboardId.size() <= kMaxLeaderboardIdLength;
  bool success = false;
  if (authenticated_ && validId) {
    // Earlier scores first, so that the board keeps the order of the reports.
    RetryUnrecordedScores();
    const std::int64_t now = NowUnixMs();
    // A new score goes to the store only once the backlog is empty. If A waits and fails again
    // when B is reported, B is not tried and the backlog becomes A, B.
    success = unrecorded_.empty() && leaderboards_.Report(leaderboardId, score, now);
    // The time goes along, so a late recording still carries the moment of the report. The caller
    // hears false now and gets no second answer if a retry succeeds.
    if (!success) unrecorded_.push_back({leaderboardId, score, now});
  }
  Debug("score " + std::to_string(score) + (success ? " reported" : " not reported"));
  if (callback) queue_.Post([callback = std::move(callback), success] { callback(success); });
}

bool LocalGameServicesClient::RetryUnrecordedScores() {
  while (!unrecorded_.empty()) {
    const UnrecordedScore& next = unrecorded_.front();
    // Stopping at the first failure keeps the order, and an entry is erased only after it was
    // stored. With three waiting and the second failing, the first is gone and two remain.
    if (!leaderboards_.Report(next.leaderboardId, next.score, next.reportedAtUnixMs)) return false;
    unrecorded_.erase(unrecorded_.begin());
  }
  return true;
}

void LocalGameServicesClient::LoadBestScore(const std::string& leaderboardId,
                                            BestScoreCallback callback) {
  // The scores are this device's own: they are read whether or not anyone is signed in.
  std::optional<std::int64_t> best;
  const std::vector<LeaderboardScore> top = TopScores(leaderboardId, 1);
  // No value covers a bad id, a board without scores and an unreadable database alike; the
  // callback cannot tell them apart.
  if (!top.empty()) best = top.front().score;
  if (callback) queue_.Post([callback = std::move(callback), best] { callback(best); });
}

std::vector<LeaderboardScore> LocalGameServicesClient::TopScores(const std::string& leaderboardId,
                                                                 int limit) {
  // The length is in bytes, with the same bound as in ReportScore(): 256 passes, 257 gives an
  // empty list.
  if (leaderboardId.empty() || leaderboardId.size() > kMaxLeaderboardIdLength) return {};
  return leaderboards_.TopScores(leaderboardId, limit).value_or(std::vector<LeaderboardScore>{});
}

void LocalGameServicesClient::SetScreenHandler(std::function<void(GameServicesScreen)> handler) {
  screenHandler_ = std::move(handler);
}

void LocalGameServicesClient::ShowScreen(GameServicesScreen screen, const char* what) {
  if (!authenticated_) {
    Debug(std::string(what) + " screen not shown: not signed in");
    return;
  }
  // The handler is looked up when the queue runs, so one set after the request still receives it;
  // with none set by then, the request is dropped.
  queue_.Post([this, screen] {
    if (screenHandler_) screenHandler_(screen);
  });
}

void LocalGameServicesClient::ShowLeaderboardsUI() {
  ShowScreen(GameServicesScreen::Leaderboards, "leaderboards");
}

void LocalGameServicesClient::ShowAchievementsUI() {
  ShowScreen(GameServicesScreen::Achievements, "achievements");
}

// The caller keeps its own copy of the metadata, whose isOpen stays true after a commit, so the
// name must also be in the set. Two opens of one name share a single entry, and the first commit
// closes both.
bool LocalGameServicesClient::IsOpenHandle(const SavedGameMetadata& game) const {
  return game.isOpen && openGames_.count(game.name) != 0;
}

void LocalGameServicesClient::OpenWithAutomaticConflictResolution(const std::string& name,
                                                                  DataSource,
                                                                  ConflictResolutionStrategy,
                                                                  OpenCallback callback) {
  // One device holds one version of each saved game, so there is never a conflict to resolve
  // and the cache is the only source.
  SavedGameRequestStatus status = SavedGameRequestStatus::Success;
  SavedGameMetadata game;
  if (!authenticated_) {
    status = SavedGameRequestStatus::AuthenticationError;
  } else if (!SavedGameFiles::IsValidName(name)) {
    status = SavedGameRequestStatus::BadInputError;
  } else {
    // Opening creates nothing on disk: a name never written also succeeds, with an empty
    // description.
    game = {name, savedGames_.ReadDescription(name), true};
    openGames_.insert(name);
  }
  Debug("open saved game: " + std::string(ToText(status)));
  if (callback) {
    queue_.Post([callback = std::move(callback), status, game = std::move(game)]() mutable {
      callback(status, std::move(game));
    });
  }
}

void LocalGameServicesClient::ReadBinaryData(const SavedGameMetadata& game, ReadCallback callback) {
  SavedGameRequestStatus status = SavedGameRequestStatus::Success;
  std::vector<std::uint8_t> data;
  if (!authenticated_) {
    status = SavedGameRequestStatus::AuthenticationError;
  } else if (!IsOpenHandle(game)) {
    status = SavedGameRequestStatus::BadInputError;
  } else if (auto stored = savedGames_.ReadData(game.name)) {
    // A game never written arrives here as empty data with Success; only a failed read becomes
    // InternalError. Reading leaves the handle open.
    data = std::move(*stored);
  } else {
    status = SavedGameRequestStatus::InternalError;
  }
  Debug("read saved game: " + std::string(ToText(status)));
  if (callback) {
    queue_.Post([callback = std::move(callback), status, data = std::move(data)]() mutable {
      callback(status, std::move(data));
    });
  }
}

void LocalGameServicesClient::CommitUpdate(const SavedGameMetadata& game,
                                           const SavedGameMetadataUpdate& update,
                                           std::vector<std::uint8_t> data,
                                           CommitCallback callback) {
  SavedGameRequestStatus status = SavedGameRequestStatus::Success;
  SavedGameMetadata committed;
  // The limits are inclusive, and an absent description or cover passes. They are checked before
  // Write(), so an oversized part leaves the stored files as they were.
  const bool withinLimits =
      data.size() <= SavedGameFiles::kMaxDataBytes &&
      (!update.description || update.description->size() <= SavedGameFiles::kMaxDescriptionBytes) &&
      (!update.coverImagePng || update.coverImagePng->size() <= SavedGameFiles::kMaxCoverBytes);
  if (!authenticated_) {
    status = SavedGameRequestStatus::AuthenticationError;
  } else if (!IsOpenHandle(game) || !withinLimits) {
    status = SavedGameRequestStatus::BadInputError;
  } else if (!savedGames_.Write(game.name, update, data)) {
    status = SavedGameRequestStatus::InternalError;
  } else {
    // Without a new description the stored one is left alone, so the handle's own is handed back.
    // The returned metadata is marked closed.
    committed = {game.name, update.description.value_or(game.description), false};
  }
  // An open handle is closed whatever the status, so trying again after a failed commit needs a
  // new open.
  if (IsOpenHandle(game)) openGames_.erase(game.name);
  Debug("commit saved game: " + std::string(ToText(status)));
  if (callback) {
    queue_.Post(
        [callback = std::move(callback), status, committed = std::move(committed)]() mutable {
          callback(status, std::move(committed));
        });
  }
}

void LocalGameServicesClient::Pump() {
  // A database another process holds is let go of sooner or later: the scores waiting for it
  // are tried again now and then, never waiting for it.
  if (!unrecorded_.empty() && ++pumpsSinceRetry_ >= kRetryEveryPumps) {
    pumpsSinceRetry_ = 0;
    RetryUnrecordedScores();
  }
  queue_.Pump();
}

// Waiting scores do not count here, since their retries post no answers; HasUnrecordedScores()
// tells of them.
bool LocalGameServicesClient::HasPendingAnswers() const { return !queue_.empty(); }

}  // namespace vantrel
