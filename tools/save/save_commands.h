#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "persistence/cloud_copy.h"

namespace vantrel {

class Preferences;

// What a command of the save inspector prints and how it ends.
struct CommandResult {
  int exitCode = 0;
  std::string out;    // for standard output
  std::string error;  // one line for standard error, empty on success
};

// The preferences of `dataDir`, loaded only when the file is missing or reads whole: a damaged
// file is reported and left exactly as it is (the game itself would set it aside).
struct PreferencesOpenResult {
  bool ok = false;
  std::string error;
};
PreferencesOpenResult OpenPreferences(Preferences& preferences);

// A cloud-copy file read whole, or one line that names it and says why it cannot be used.
struct CloudCopyRead {
  std::optional<StringMap> map;
  std::string error;
};
CloudCopyRead ReadCloudCopy(const std::filesystem::path& file);

// The keys `set` takes: the enciphered integers the game loads, and "muted".
bool IsSettableKey(std::string_view key);

// Each command below expects Storage to be initialised over `preferences`; those that write
// expect the caller to hold the data folder, and save through Storage.

// One JSON object: the values the game would load, the achievements (id -> the day unlocked, or
// null) and the keys whose stored text is no value; "muted" comes from the player's settings.
CommandResult ShowSave(const Preferences& preferences, const Preferences& playerSettings);
// The map of a cloud-copy file as a JSON array of [key, value] pairs in file order.
CommandResult DumpCloud(const std::filesystem::path& file);
// Writes the cloud copy that a cloud write would upload, from the stored texts.
CommandResult ExportCloud(const std::filesystem::path& file);
// Restores from a cloud copy as a cloud restore does, then saves; prints each value before and
// after. Refuses, changing nothing, a copy that would turn a value into 0 for want of one of
// its own (the key is missing, or its text gives no number) unless `force`.
CommandResult ImportCloud(Preferences& preferences, const StringMap& copy, bool force);
// Stores `value` under `key` (an IsSettableKey) and saves; prints the value before and after.
// "muted" goes to the player's settings, with any setting still kept among the save data.
CommandResult SetValue(Preferences& preferences, Preferences& playerSettings,
                       const std::string& key, std::int32_t value);

}  // namespace vantrel
