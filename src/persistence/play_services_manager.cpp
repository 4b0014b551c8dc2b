/*
 * Signs the player in to the game services and copies five enciphered values between the device
 * preferences and one saved game. Connect comes first, then Init, which activates the client and
 * asks for the sign-in; loading and saving do nothing until both have succeeded. Either direction
 * opens the saved game, reads its bytes and only then restores them or commits a new copy, each
 * step running in the callback of the one before.
 */
#include "persistence/play_services_manager.h"

#include <ctime>
#include <functional>
#include <optional>
#include <utility>

#include "persistence/storage.h"
#include "platform/log/log.h"
#include "platform/prefs/preferences.h"
#include "platform/services/analytics_client.h"
#include "rules/safe_memory.h"
#include "rules/value_keys.h"

namespace vantrel {
namespace {

// The order in which a restore takes the keys of the cloud copy.
constexpr std::array<const char*, 5> kRestoreOrder = {
    value_keys::kBalance, value_keys::kBombLeft, value_keys::kRegenLeft, value_keys::kWrongMoveLeft,
    value_keys::kOvertimeLeft};

// Gives the first match, or null; the pointer leads into the map, so it holds only while the map
// lives unchanged.
const std::string* Find(const StringMap& map, const std::string& key) {
  for (const auto& [entryKey, value] : map) {
    if (entryKey == key) return &value;
  }
  return nullptr;
}

}  // namespace

void PlayServicesManager::Connect(PlayServices services) {
  // Reset also empties services_, so it has to run before the new set is moved in.
  Reset();
  services_ = std::move(services);
}

void PlayServicesManager::Reset() {
  services_ = {};
  initialized = false;
  authenicated = false;
  isSigningIn = false;
  metaData = {};
}

void PlayServicesManager::Init() {
  if (initialized) return;
  // initialized stays false here, so a later Init can still succeed once a client is connected.
  if (!services_.client) {
    LogError("game services: no client to set up");
    return;
  }
  services_.client->Activate(true);
  initialized = true;
  SignIn();
}

void PlayServicesManager::SignIn() {
  if (authenicated || !services_.client) return;
  // Raised before the request, so that an answer given during the call would still leave it false.
  isSigningIn = true;
  services_.client->Authenticate([](bool success) {
    if (success) authenicated = true;
    isSigningIn = false;
  });
}

void PlayServicesManager::ShowLeaderboardsUI() {
  if (services_.client) services_.client->ShowLeaderboardsUI();
}

void PlayServicesManager::ShowAchievementsUI() {
  if (services_.client) services_.client->ShowAchievementsUI();
}

namespace {

void SendRequestFailure(AnalyticsClient* analytics, const char* message) {
  if (analytics) analytics->Send(ErrorEvent{ErrorSeverity::Debug, message});
}

using SavedGameRead = std::function<void(const SavedGameMetadata&, std::vector<std::uint8_t>)>;

// Both directions of the cloud copy first open the saved game and read it; each failed request
// sends its own error event and ends the operation.
void OpenAndRead(GameServicesClient* client, AnalyticsClient* analytics, const char* openFailure,
                 const char* readFailure, SavedGameRead onRead) {
  client->OpenWithAutomaticConflictResolution(
      PlayServicesManager::SAVE_GAME_NAME, DataSource::ReadCacheOrNetwork,
      ConflictResolutionStrategy::UseUnmerged,
      [client, analytics, openFailure, readFailure, onRead = std::move(onRead)](
          SavedGameRequestStatus status, SavedGameMetadata game) mutable {
        if (status != SavedGameRequestStatus::Success) {
          SendRequestFailure(analytics, openFailure);
          return;
        }
        PlayServicesManager::metaData = game;
        client->ReadBinaryData(
            game, [analytics, readFailure, game, onRead = std::move(onRead)](
                      SavedGameRequestStatus readStatus, std::vector<std::uint8_t> data) {
              if (readStatus != SavedGameRequestStatus::Success) {
                SendRequestFailure(analytics, readFailure);
                return;
              }
              onRead(game, std::move(data));
            });
      });
}

}  // namespace

void PlayServicesManager::TryLoadCloudSave() {
  if (!authenicated || !initialized) return;
  OpenAndRead(services_.client, services_.analytics, "Saved game request failed on trying to save",
              "Saved game request failed on trying to update local data",
              [](const SavedGameMetadata&, std::vector<std::uint8_t> data) {
                // A saved game that was never written is empty: nothing to restore.
                if (data.empty()) return;
                const StringMapReadResult copy = Util::ByteArrayToDict(data);
                if (!copy.map) {
                  LogWarning("cloud save: the saved game is no cloud copy (" + copy.error +
                             "); nothing restored");
                  return;
                }
                // services_ is looked up when the answer arrives, not when the load was asked for:
                // after a Reset in between, preferences is null and nothing is restored.
                if (services_.preferences) RestoreCloudCopy(*services_.preferences, *copy.map);
              });
}

void PlayServicesManager::SaveData() {
  if (!authenicated || !initialized) return;
  // Captured by value, so the commit goes to the client that opened the game. The texts are
  // gathered only once the read has ended, so a value changed in the meantime is included.
  GameServicesClient* client = services_.client;
  OpenAndRead(
      client, services_.analytics, "Saved game request failed on trying to update",
      "Saved game request failed on trying to update cloud data",
      [client](const SavedGameMetadata& game, std::vector<std::uint8_t>) {
        // Local values replace the cloud's: what was read is not merged.
        auto bytes = Util::DictionaryToByteArray(BuildCloudCopy());
        if (!bytes) {
          LogWarning("cloud save: the stored texts cannot form a cloud copy; nothing written");
          return;
        }
        SavedGameMetadataUpdate update;
        update.description = SavedGameDescription();
        if (auto cover = GetScreenshot(); !cover.empty()) update.coverImagePng = std::move(cover);
        client->CommitUpdate(game, update, std::move(*bytes),
                             [](SavedGameRequestStatus commitStatus, SavedGameMetadata) {
                               // A failed commit leaves balanceChange as it was. SetSafeInt does
                               // not save, so the zero reaches the file with the next save of the
                               // preferences.
                               if (commitStatus == SavedGameRequestStatus::Success) {
                                 Storage::SetSafeInt("balanceChange", 0);
                               }
                             });
      });
}

StringMap PlayServicesManager::BuildCloudCopy() {
  StringMap copy;
  for (const char* key : kCloudKeys) copy.emplace_back(key, Storage::Get(key));
  return copy;
}

void PlayServicesManager::RestoreCloudCopy(Preferences& preferences, const StringMap& copy) {
  for (const char* key : kRestoreOrder) {
    if (const std::string* text = Find(copy, key)) {
      // Already enciphered: stored as it is; a text that does not decipher reads as 0.
      preferences.SetString(key, *text);
      // Reads back through Storage the text written just above, so Storage must be bound to these
      // same preferences. An empty text in the copy takes this branch too and gives 0.
      SafeMemory::SetInt(key, Storage::GetSafeInt(key, 0));
    } else {
      // Written to both places, so no old local amount survives: a copy without kBombLeft turns a
      // stock of 3 into 0.
      Storage::SetSafeInt(key, 0);
      SafeMemory::SetInt(key, 0);
    }
  }
}

std::vector<std::uint8_t> PlayServicesManager::GetScreenshot() {
  // Calling an empty std::function would throw; the empty result makes SaveData leave the cover
  // unset.
  if (!services_.captureScreen) return {};
  return services_.captureScreen();
}

std::string PlayServicesManager::SavedGameDescription() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The format yields 19 characters and a terminator, which fit in 32; were they not to fit,
  // strftime would return 0 and only the prefix would remain.
  char buffer[32];
  const std::size_t length = std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &local);
  return "Saved game at " + std::string(buffer, length);
}

}  // namespace vantrel
