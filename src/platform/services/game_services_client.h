#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vantrel {

// Answer of every saved-game request.
enum class SavedGameRequestStatus {
  Success,
  TimeoutError,
  InternalError,
  AuthenticationError,
  BadInputError
};

// Where an open may read the saved game from.
enum class DataSource { ReadCacheOrNetwork, ReadNetworkOnly };

// Which version an open keeps when the cache and the network disagree.
enum class ConflictResolutionStrategy { UseUnmerged, UseOriginal, UseLongestPlaytime };

// The handle of an opened saved game: returned by an open, handed back to read and commit.
struct SavedGameMetadata {
  std::string name;
  std::string description;
  bool isOpen = false;
};

// New metadata for a commit; an absent member keeps what the saved game had.
struct SavedGameMetadataUpdate {
  std::optional<std::string> description;
  std::optional<std::vector<std::uint8_t>> coverImagePng;
};

// The client's own screens, which the game draws when asked.
enum class GameServicesScreen { Leaderboards, Achievements };

using SignInCallback = std::function<void(bool success)>;
using ScoreReportCallback = std::function<void(bool success)>;
// The best score: none when the leaderboard holds none or cannot be read.
using BestScoreCallback = std::function<void(std::optional<std::int64_t> best)>;
using OpenCallback = std::function<void(SavedGameRequestStatus, SavedGameMetadata)>;
using ReadCallback = std::function<void(SavedGameRequestStatus, std::vector<std::uint8_t>)>;
using CommitCallback = std::function<void(SavedGameRequestStatus, SavedGameMetadata)>;

// Sign-in, leaderboards and cloud saved games. Every request answers through its callback,
// never from inside the call: answers wait in a queue until the main thread calls Pump().
class GameServicesClient {
 public:
  virtual ~GameServicesClient() = default;

  // Set-up with the default configuration; `debugLogging` logs every request.
  virtual void Activate(bool debugLogging) = 0;

  virtual void Authenticate(SignInCallback callback) = 0;
  virtual void ReportScore(std::int64_t score, const std::string& leaderboardId,
                           ScoreReportCallback callback) = 0;
  // The best score recorded on a leaderboard of this device, answered after every report
  // requested before it.
  virtual void LoadBestScore(const std::string& leaderboardId, BestScoreCallback callback) = 0;
  virtual void ShowLeaderboardsUI() = 0;
  virtual void ShowAchievementsUI() = 0;

  virtual void OpenWithAutomaticConflictResolution(const std::string& name, DataSource source,
                                                   ConflictResolutionStrategy strategy,
                                                   OpenCallback callback) = 0;
  virtual void ReadBinaryData(const SavedGameMetadata& game, ReadCallback callback) = 0;
  // Writes the data and metadata and closes the handle (a further read or commit needs a new open).
  virtual void CommitUpdate(const SavedGameMetadata& game, const SavedGameMetadataUpdate& update,
                            std::vector<std::uint8_t> data, CommitCallback callback) = 0;

  // Delivers the answers that are ready; call on the main thread, once per frame.
  virtual void Pump() = 0;
  // Whether an answer waits for Pump. A client that cannot tell says yes, so that it is
  // pumped every frame.
  virtual bool HasPendingAnswers() const { return true; }
};

const char* ToText(SavedGameRequestStatus status);

}  // namespace vantrel
