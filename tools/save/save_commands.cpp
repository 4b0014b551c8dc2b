#include "save_commands.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <system_error>
#include <utility>
#include <vector>

#include "app/user_folders_move.h"
#include "persistence/achievements.h"
#include "persistence/cloud_copy.h"
#include "persistence/play_services_manager.h"
#include "persistence/storage.h"
#include "platform/files/atomic_file.h"
#include "platform/files/whole_file_read.h"
#include "platform/prefs/preferences.h"
#include "platform/services/json_text.h"
#include "rules/achievement_rules.h"

namespace vantrel {
namespace {

// The enciphered values the game loads, in the order they are shown.
constexpr std::array<const char*, 6> kValueKeys = {"balance",   "bombLeft",      "overtimeLeft",
                                                   "regenLeft", "wrongMoveLeft", "adRemove"};

// Stored as a plain integer, not through the cipher.
constexpr const char* kMutedKey = "muted";

// Far above any real preferences file; a larger one is not the game's.
constexpr std::size_t kMaxPreferencesBytes = 16 * 1024 * 1024;

CommandResult Failure(std::string line) { return {1, "", std::move(line)}; }

// The whole file, or one line that names it and says why it cannot be used.
struct FileBytes {
  std::optional<std::string> bytes;
  std::string error;
};

FileBytes ReadFileBytes(const std::filesystem::path& file, std::size_t limit) {
  FileReadResult read = ReadWholeFile(file, limit);
  if (read.status == FileReadResult::Status::Read) return {std::move(read.bytes), ""};
  return {std::nullopt, "cannot read " + file.string() + ": " + read.error};
}

// The stored value as the game reads it; none when there is no stored text or it gives no value.
std::optional<std::int32_t> StoredValue(const std::string& key) {
  const std::int32_t value = Storage::GetSafeInt(key, 0);
  if (value != 0) return value;
  // 0 is also the default: it is a value only if a different default does not show through.
  if (Storage::GetSafeInt(key, 1) == 1) return std::nullopt;
  return 0;
}

// A stored text that is there but gives no value; an empty one (restored from a copy that
// lacked the key) reads as 0 like a missing one.
bool Unreadable(const Preferences& preferences, const std::string& key) {
  return !preferences.GetString(key).empty() && !StoredValue(key);
}

std::string Shown(const Preferences& preferences, const std::string& key) {
  if (Unreadable(preferences, key)) return "unreadable";
  return std::to_string(StoredValue(key).value_or(0));
}

std::string Change(const std::string& key, const std::string& before, const std::string& after) {
  return key + ": " + before + " -> " + after + "\n";
}

// Saves through Storage, as the game does (which keeps the file before replacing a value that
// does not decipher).
CommandResult Saved(const Preferences& preferences, std::string out) {
  Storage::Commit();
  if (Storage::SaveFailing()) {
    return Failure("cannot save " + preferences.FilePath().string() + ": " + Storage::SaveError());
  }
  return {0, std::move(out), ""};
}

}  // namespace

CloudCopyRead ReadCloudCopy(const std::filesystem::path& file) {
  const FileBytes read = ReadFileBytes(file, kMaxCloudCopyBytes);
  if (!read.bytes) return {std::nullopt, read.error};
  StringMapReadResult copy = Util::ByteArrayToDict(
      std::span(reinterpret_cast<const std::uint8_t*>(read.bytes->data()), read.bytes->size()));
  if (!copy.map) return {std::nullopt, file.string() + ": " + copy.error};
  return {std::move(copy.map), ""};
}

bool IsSettableKey(std::string_view key) {
  for (const char* valueKey : kValueKeys) {
    if (key == valueKey) return true;
  }
  return key == kMutedKey;
}

PreferencesOpenResult OpenPreferences(Preferences& preferences) {
  const std::filesystem::path& file = preferences.FilePath();
  std::error_code error;
  if (std::filesystem::exists(file, error)) {
    const FileBytes read = ReadFileBytes(file, kMaxPreferencesBytes);
    if (!read.bytes) return {false, read.error};
    const PreferencesParseResult parsed = ParsePreferencesText(*read.bytes);
    if (!parsed.entries) return {false, file.string() + " is damaged: " + parsed.error};
  } else if (error) {
    return {false, "cannot read " + file.string() + ": " + error.message()};
  }
  const PreferencesLoadResult loaded = preferences.Load();
  if (loaded.outcome != PreferencesLoadResult::Outcome::Loaded &&
      loaded.outcome != PreferencesLoadResult::Outcome::NoFile) {
    return {false, file.string() + " cannot be loaded: " + loaded.error};
  }
  return {true, ""};
}

CommandResult ShowSave(const Preferences& preferences, const Preferences& playerSettings) {
  std::string out = "{";
  std::vector<std::string> unreadable;
  for (const char* key : kValueKeys) {
    if (Unreadable(preferences, key)) unreadable.emplace_back(key);
    AppendJsonString(out, key);
    out += ":" + std::to_string(StoredValue(key).value_or(0)) + ",";
  }
  AppendJsonString(out, kMutedKey);
  out += ":" + std::to_string(playerSettings.GetInt(kMutedKey, 0)) + ",";
  // Each achievement with the day it was unlocked, null while locked; an entry that holds no
  // date reads as locked, as the game reads it, and is named under "unreadable".
  AppendJsonString(out, "achievements");
  out += ":{";
  for (std::size_t i = 0; i < kAchievements.size(); ++i) {
    const std::string_view id = kAchievements[i].id;
    if (Achievements::Read(preferences, id).state == AchievementRecord::State::Damaged) {
      unreadable.push_back(Achievements::Key(id));
    }
    if (i > 0) out += ",";
    AppendJsonString(out, id);
    out += ":";
    const std::optional<std::string> unlockedOn = Achievements::UnlockedOn(preferences, id);
    if (unlockedOn) {
      AppendJsonString(out, *unlockedOn);
    } else {
      out += "null";
    }
  }
  out += "},";
  AppendJsonString(out, "unreadable");
  out += ":[";
  for (std::size_t i = 0; i < unreadable.size(); ++i) {
    if (i > 0) out += ",";
    AppendJsonString(out, unreadable[i]);
  }
  out += "]}\n";
  return {0, out, ""};
}

CommandResult DumpCloud(const std::filesystem::path& file) {
  const CloudCopyRead copy = ReadCloudCopy(file);
  if (!copy.map) return Failure(copy.error);
  std::string out = "[";
  bool first = true;
  for (const auto& [key, value] : *copy.map) {
    out += first ? "[" : ",[";
    first = false;
    AppendJsonString(out, key);
    out += ",";
    AppendJsonString(out, value);
    out += "]";
  }
  out += "]\n";
  return {0, out, ""};
}

CommandResult ExportCloud(const std::filesystem::path& file) {
  const auto bytes = Util::DictionaryToByteArray(PlayServicesManager::BuildCloudCopy());
  if (!bytes)
    return Failure("the stored texts cannot form a cloud copy (a stored text is not UTF-8)");
  const FileWriteResult written = WriteFileAtomically(
      file, std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  if (!written.ok) return Failure(written.error);
  return {0, "", ""};
}

CommandResult ImportCloud(Preferences& preferences, const StringMap& copy, bool force) {
  struct Before {
    std::string shown;
    std::optional<std::int32_t> value;
  };
  std::vector<Before> before;
  for (const char* key : PlayServicesManager::kCloudKeys) {
    before.push_back({Shown(preferences, key), StoredValue(key)});
  }
  PlayServicesManager::RestoreCloudCopy(preferences, copy);

  std::string out;
  std::vector<std::string> zeroed;
  for (std::size_t i = 0; i < PlayServicesManager::kCloudKeys.size(); ++i) {
    const std::string key = PlayServicesManager::kCloudKeys[i];
    const bool inCopy = std::any_of(copy.begin(), copy.end(),
                                    [&](const auto& entry) { return entry.first == key; });
    // A value of the copy's own, 0 included, is the player's; none at all would only lose one.
    if (before[i].value.value_or(0) != 0 && (!inCopy || !StoredValue(key))) zeroed.push_back(key);
    out += Change(key, before[i].shown, Shown(preferences, key));
  }
  if (!zeroed.empty() && !force) {
    std::string keys;
    for (const std::string& key : zeroed) keys += (keys.empty() ? "" : ", ") + key;
    // Nothing was saved: the restore above lives in this process only.
    return Failure("the copy has no value for " + keys + " and would set " +
                   (zeroed.size() == 1 ? "it" : "them") +
                   " to 0; nothing changed (give --force to import it anyway)");
  }
  return Saved(preferences, std::move(out));
}

CommandResult SetValue(Preferences& preferences, Preferences& playerSettings,
                       const std::string& key, std::int32_t value) {
  if (key == kMutedKey) {
    MovePlainSettings(preferences, playerSettings);
    const std::int32_t before = playerSettings.GetInt(key, 0);
    playerSettings.SetInt(key, value);
    if (const PreferencesSaveResult saved = playerSettings.Save(); !saved.ok) {
      return Failure("cannot save " + playerSettings.FilePath().string() + ": " + saved.error);
    }
    return {0, Change(key, std::to_string(before), std::to_string(value)), ""};
  }
  const std::string before = Shown(preferences, key);
  Storage::SetSafeInt(key, value);
  return Saved(preferences, Change(key, before, std::to_string(value)));
}

}  // namespace vantrel
