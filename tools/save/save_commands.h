#pragma once

#include <filesystem>
#include <string>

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

// Each command below expects Storage to be initialised over `preferences`.

// One JSON object: the values the game would load and the keys whose stored text is no value.
CommandResult ShowSave(const Preferences& preferences);
// The map of a cloud-copy file as a JSON array of [key, value] pairs in file order.
CommandResult DumpCloud(const std::filesystem::path& file);
// Writes the cloud copy that a cloud write would upload, from the stored texts.
CommandResult ExportCloud(const std::filesystem::path& file);
// Restores from a cloud-copy file as a cloud restore does, then saves the preferences.
CommandResult ImportCloud(Preferences& preferences, const std::filesystem::path& file);

}  // namespace vantrel
