#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/process_state.h"
#include "persistence/cloud_copy.h"
#include "platform/services/game_services_client.h"
#include "rules/value_keys.h"

namespace vantrel {

class AnalyticsClient;
class Preferences;

// What PlayServicesManager works with; every pointer must outlive the calls that use it.
struct PlayServices {
  GameServicesClient* client = nullptr;
  AnalyticsClient* analytics = nullptr;
  Preferences* preferences = nullptr;
  // PNG bytes of the screen for a saved game's cover; empty when no capture can be made.
  std::function<std::vector<std::uint8_t>()> captureScreen;
};

// The game-services client's set-up, the player's sign-in state and the two directions of the
// cloud copy of credits and power-up stock. Static, like the sign-in state it holds.
//
// At start the game calls Connect once (after Storage::Init) with the client, the analytics
// client, the device preferences and the screen capture; all must outlive every later call.
// Connect also returns every flag to its state at process start. Every answer of the client
// arrives through the client's Pump() on the main thread.
class PlayServicesManager {
 public:
  static constexpr const char* SAVE_GAME_NAME = "VantrelSave";
  // The keys of the cloud copy, in the order in which it holds them.
  static constexpr std::array<const char*, 5> kCloudKeys = {
      value_keys::kBalance, value_keys::kBombLeft, value_keys::kRegenLeft,
      value_keys::kOvertimeLeft, value_keys::kWrongMoveLeft};

  static inline bool initialized = false;
  // Signed in (the name is the one every caller reads).
  static inline bool authenicated = false;
  static inline bool isSigningIn = false;
  // The handle of the saved game opened last.
  static inline SavedGameMetadata metaData;

  static void Connect(PlayServices services);
  // Every flag as at process start, and no client connected.
  static void Reset();

  // Sets up the client (once) and signs in.
  static void Init();
  // Requests the sign-in unless already signed in; there is no retry after a failure.
  static void SignIn();
  // The client's own screens: every leaderboard of the game, and the achievements.
  static void ShowLeaderboardsUI();
  static void ShowAchievementsUI();
  // Replaces the local credits and stock with the cloud copy's.
  static void TryLoadCloudSave();
  // Replaces the cloud copy with the local credits and stock.
  static void SaveData();

  // The cloud copy of this device: the stored (enciphered) texts of kCloudKeys, empty for a
  // key never stored.
  static StringMap BuildCloudCopy();
  // Restores from a cloud copy: each stored text of the copy is written unchanged to the
  // preferences and its value to the value store; a key the copy lacks becomes 0. Does not save.
  static void RestoreCloudCopy(Preferences& preferences, const StringMap& copy);

  // The cover image of a cloud write (PNG), empty when there is none.
  static std::vector<std::uint8_t> GetScreenshot();
  // "Saved game at " and the local date and time ("2026-12-23 09:05:00").
  static std::string SavedGameDescription();

 private:
  static inline PlayServices services_;
  static inline const ProcessStateReset kResetState{
      {"PlayServicesManager::initialized", "PlayServicesManager::authenicated",
       "PlayServicesManager::isSigningIn", "PlayServicesManager::metaData",
       "PlayServicesManager::services_"},
      &Reset};
};

}  // namespace vantrel
