/*
 * Two independent moves, each safe to repeat on a later run: the analytics log files go from the
 * data folder to the state folder, and the plain settings go from the save data to the settings.
 * The old place is given up only after the new one has succeeded, so a failure leaves the old one
 * in use.
 */
#include "app/user_folders_move.h"

#include <string>

#include "platform/files/folder_move.h"
#include "platform/log/log.h"
#include "platform/prefs/preferences.h"
#include "platform/services/json_lines_analytics.h"

namespace vantrel {

std::filesystem::path MoveAnalyticsLog(const UserFolders& folders) {
  if (folders.state == folders.data) return folders.state;
  // The older file first: while the newer one stays behind, the log goes on where it lies.
  bool moved = true;
  for (const char* name : {JsonLinesAnalytics::kPreviousFileName, JsonLinesAnalytics::kFileName}) {
    const FolderMoveResult result = MoveFileBetweenFolders(folders.data, folders.state, name);
    // Only Kept counts as a failure; every other outcome lets the log use the state folder.
    if (result.outcome != FolderMoveResult::Outcome::Kept) continue;
    LogWarning("the analytics log stays in the data folder for now: " + result.error);
    // Compared as strings, since two char pointers would compare addresses. An older file left
    // behind only warns and does not change the returned folder.
    if (std::string(name) == JsonLinesAnalytics::kFileName) moved = false;
  }
  return moved ? folders.state : folders.data;
}

void CopyPlainSettings(const Preferences& saveData, Preferences& settings) {
  for (const char* key : kPlainSettingKeys) {
    if (settings.HasKey(key) || !saveData.HasKey(key)) continue;
    const auto& entry = saveData.Entries().at(key);
    if (const auto* number = std::get_if<std::int32_t>(&entry)) {
      settings.SetInt(key, *number);
    } else {
      settings.SetString(key, std::get<std::string>(entry));
    }
  }
}

void MovePlainSettings(Preferences& saveData, Preferences& settings) {
  bool held = false;
  for (const char* key : kPlainSettingKeys) held = held || saveData.HasKey(key);
  if (!held) return;
  CopyPlainSettings(saveData, settings);
  const PreferencesSaveResult saved = settings.Save();
  if (!saved.ok) {
    LogWarning("the settings stay among the save data for now: " + saved.error);
    return;
  }
  // This also drops keys that CopyPlainSettings skipped because the settings already had a value.
  for (const char* key : kPlainSettingKeys) saveData.DeleteKey(key);
}

}  // namespace vantrel
