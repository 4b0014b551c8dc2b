/*
 * Plays the game services for tests: each request is recorded, its outcome is taken from the
 * public script fields, and the answer is posted to a queue. Callbacks run only from Pump() or
 * PumpAll(), while changes to bestScores and savedData happen during the request itself. An empty
 * callback posts nothing, yet the request is still recorded and takes effect. Showing a screen is
 * only recorded and gives no answer.
 */
#include "platform/services/scripted_game_services_client.h"

#include <utility>

namespace vantrel {

void ScriptedGameServicesClient::Activate(bool debug) {
  ++activateCount;
  debugLogging = debug;
}

void ScriptedGameServicesClient::Authenticate(SignInCallback callback) {
  ++signInRequests;
  // Copied at the time of the request, so changing the script before Pump() does not alter an
  // answer already waiting. The other requests do the same with their statuses.
  const bool success = signInSucceeds;
  if (callback) queue_.Post([callback = std::move(callback), success] { callback(success); });
}

void ScriptedGameServicesClient::ReportScore(std::int64_t score, const std::string& leaderboardId,
                                             ScoreReportCallback callback) {
  scoreReports.push_back({score, leaderboardId});
  const bool success = scoreReportSucceeds;
  if (success) {
    // The first report is stored whatever its value, even a negative one; later ones only raise
    // it. Reports of 50, 30 and 80 leave 50, 50 and 80.
    auto [best, fresh] = bestScores.try_emplace(leaderboardId, score);
    if (!fresh && score > best->second) best->second = score;
  }
  if (callback) queue_.Post([callback = std::move(callback), success] { callback(success); });
}

void ScriptedGameServicesClient::LoadBestScore(const std::string& leaderboardId,
                                               BestScoreCallback callback) {
  bestScoreRequests.push_back(leaderboardId);
  // Stays empty for a leaderboard with no entry, which keeps "no score" apart from a score of 0.
  std::optional<std::int64_t> best;
  if (const auto found = bestScores.find(leaderboardId); found != bestScores.end()) {
    best = found->second;
  }
  if (callback) queue_.Post([callback = std::move(callback), best] { callback(best); });
}

void ScriptedGameServicesClient::ShowLeaderboardsUI() {
  screensShown.push_back(GameServicesScreen::Leaderboards);
}

void ScriptedGameServicesClient::ShowAchievementsUI() {
  screensShown.push_back(GameServicesScreen::Achievements);
}

void ScriptedGameServicesClient::OpenWithAutomaticConflictResolution(
    const std::string& name, DataSource source, ConflictResolutionStrategy strategy,
    OpenCallback callback) {
  opens.push_back({name, source, strategy});
  const SavedGameRequestStatus status = openStatus;
  SavedGameMetadata game;
  // The description is empty even after a commit that set one, since commits are kept only in the
  // record and in savedData. On any other status the answer carries a default metadata object.
  if (status == SavedGameRequestStatus::Success) game = {name, "", true};
  if (callback) {
    // The lambda is mutable so that it can move the metadata out to the callback; the posted
    // answer is therefore good for one run.
    queue_.Post([callback = std::move(callback), status, game = std::move(game)]() mutable {
      callback(status, std::move(game));
    });
  }
}

void ScriptedGameServicesClient::ReadBinaryData(const SavedGameMetadata& game,
                                                ReadCallback callback) {
  reads.push_back(game);
  const SavedGameRequestStatus status = readStatus;
  std::vector<std::uint8_t> data;
  // One buffer serves all names: a read returns the last data committed to any game. A failed read
  // answers with empty data.
  if (status == SavedGameRequestStatus::Success) data = savedData;
  if (callback) {
    queue_.Post([callback = std::move(callback), status, data = std::move(data)]() mutable {
      callback(status, std::move(data));
    });
  }
}

void ScriptedGameServicesClient::CommitUpdate(const SavedGameMetadata& game,
                                              const SavedGameMetadataUpdate& update,
                                              std::vector<std::uint8_t> data,
                                              CommitCallback callback) {
  // Has to copy the data before the move below empties it. Refused commits are recorded too.
  commits.push_back({game, update, data});
  const SavedGameRequestStatus status = commitStatus;
  SavedGameMetadata committed;
  if (status == SavedGameRequestStatus::Success) {
    savedData = std::move(data);
    // An update without a description keeps the one in the handle. The last field is false here,
    // where a successful open gives true.
    committed = {game.name, update.description.value_or(game.description), false};
  }
  if (callback) {
    queue_.Post(
        [callback = std::move(callback), status, committed = std::move(committed)]() mutable {
          callback(status, std::move(committed));
        });
  }
}

void ScriptedGameServicesClient::Pump() { queue_.Pump(); }

// Also runs answers to requests made inside callbacks. It returns only once the queue is empty, so
// callbacks that keep making requests keep it looping.
void ScriptedGameServicesClient::PumpAll() {
  while (!queue_.empty()) queue_.Pump();
}

}  // namespace vantrel
