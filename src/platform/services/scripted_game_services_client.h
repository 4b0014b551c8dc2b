#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/services/callback_queue.h"
#include "platform/services/game_services_client.h"

namespace vantrel {

// A game-services client for tests: answers with the statuses and data set in its fields and
// records every request. Answers wait for Pump(), like the real client's.
class ScriptedGameServicesClient final : public GameServicesClient {
 public:
  struct ScoreReport {
    std::int64_t score = 0;
    std::string leaderboardId;
    bool operator==(const ScoreReport&) const = default;
  };
  struct Commit {
    SavedGameMetadata game;
    SavedGameMetadataUpdate update;
    std::vector<std::uint8_t> data;
  };
  struct Open {
    std::string name;
    DataSource source = DataSource::ReadCacheOrNetwork;
    ConflictResolutionStrategy strategy = ConflictResolutionStrategy::UseUnmerged;
  };

  // The script.
  bool signInSucceeds = true;
  bool scoreReportSucceeds = true;
  SavedGameRequestStatus openStatus = SavedGameRequestStatus::Success;
  SavedGameRequestStatus readStatus = SavedGameRequestStatus::Success;
  SavedGameRequestStatus commitStatus = SavedGameRequestStatus::Success;
  std::vector<std::uint8_t> savedData;  // what a read returns; a successful commit replaces it
  // The best score of each leaderboard; a successful report raises it.
  std::map<std::string, std::int64_t> bestScores;

  // The record.
  int activateCount = 0;
  bool debugLogging = false;
  int signInRequests = 0;
  std::vector<ScoreReport> scoreReports;
  std::vector<std::string> bestScoreRequests;  // leaderboard ids
  std::vector<GameServicesScreen> screensShown;
  std::vector<Open> opens;
  std::vector<SavedGameMetadata> reads;
  std::vector<Commit> commits;

  void Activate(bool debugLogging) override;
  void Authenticate(SignInCallback callback) override;
  void ReportScore(std::int64_t score, const std::string& leaderboardId,
                   ScoreReportCallback callback) override;
  void LoadBestScore(const std::string& leaderboardId, BestScoreCallback callback) override;
  void ShowLeaderboardsUI() override;
  void ShowAchievementsUI() override;
  void OpenWithAutomaticConflictResolution(const std::string& name, DataSource source,
                                           ConflictResolutionStrategy strategy,
                                           OpenCallback callback) override;
  void ReadBinaryData(const SavedGameMetadata& game, ReadCallback callback) override;
  void CommitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update,
                    std::vector<std::uint8_t> data, CommitCallback callback) override;
  void Pump() override;
  bool HasPendingAnswers() const override { return !queue_.empty(); }

  // Pumps until no answer is waiting (an answer may start the next request).
  void PumpAll();

 private:
  CallbackQueue queue_;
};

}  // namespace vantrel
