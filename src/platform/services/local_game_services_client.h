#pragma once

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/services/callback_queue.h"
#include "platform/services/game_services_client.h"
#include "platform/services/leaderboard_store.h"
#include "platform/services/saved_game_files.h"

namespace vantrel {

// The game services of this device: a local profile that signs in, leaderboards in SQLite and
// saved games as files, all in the user data folder. Requests are done at once; their answers
// wait for Pump(). Without sign-in, score reports fail, saved-game requests answer
// AuthenticationError and screen requests are dropped.
class LocalGameServicesClient final : public GameServicesClient {
 public:
  static constexpr const char* kSavedGamesFolder = "saved_games";
  static constexpr std::size_t kMaxLeaderboardIdLength = 256;
  // Scores that could not be recorded are tried again every this many calls of Pump (a second
  // of frames).
  static constexpr int kRetryEveryPumps = 60;

  explicit LocalGameServicesClient(std::filesystem::path dataDir);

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
  bool HasPendingAnswers() const override;

  // Who draws the client's screens; called on the main thread through Pump().
  void SetScreenHandler(std::function<void(GameServicesScreen)> handler);

  // Scores that were reported but could not be recorded (the database could not be written)
  // wait in memory; every later report, Pump now and then, and this try them again. True when
  // none waits.
  bool RetryUnrecordedScores();
  bool HasUnrecordedScores() const { return !unrecorded_.empty(); }

  // What a leaderboards screen shows: the best scores of one leaderboard, best first.
  std::vector<LeaderboardScore> TopScores(const std::string& leaderboardId, int limit);

 private:
  void Debug(const std::string& message) const;
  void ShowScreen(GameServicesScreen screen, const char* what);
  // The handle is one this client opened and has not closed.
  bool IsOpenHandle(const SavedGameMetadata& game) const;

  std::filesystem::path dataDir_;
  CallbackQueue queue_;
  LeaderboardStore leaderboards_;
  SavedGameFiles savedGames_;
  struct UnrecordedScore {
    std::string leaderboardId;
    std::int64_t score = 0;
    std::int64_t reportedAtUnixMs = 0;
  };
  std::vector<UnrecordedScore> unrecorded_;
  int pumpsSinceRetry_ = 0;
  std::set<std::string> openGames_;
  std::function<void(GameServicesScreen)> screenHandler_;
  bool activated_ = false;
  bool debugLogging_ = false;
  bool authenticated_ = false;
};

}  // namespace vantrel
