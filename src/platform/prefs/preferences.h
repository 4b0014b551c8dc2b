#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/prefs/preferences_file.h"

namespace vantrel {

// The name of the preferences file in the user data folder, shared by the game and its tools.
inline constexpr std::string_view kPreferencesFileName = "preferences.txt";

// What happened when the preferences file was read at start.
struct PreferencesLoadResult {
  enum class Outcome {
    Loaded,    // the file was read; its entries are in memory
    NoFile,    // there was no file yet; the store starts empty
    SetAside,  // the file could not be read; it was renamed to setAsidePath, the store starts empty
    Kept,      // the file could not be read nor renamed; it stays where it is and Save refuses
               // to overwrite it, so nothing in it is lost
    Refused,   // something that is not a regular file (a FIFO, a folder) lies there: it is not
               // ours to read, rename or replace, so it is left alone and Save refuses
  };
  Outcome outcome = Outcome::NoFile;
  std::filesystem::path setAsidePath;  // where a damaged file now lies (SetAside only)
  std::string error;                   // why the file could not be read (SetAside, Kept, Refused)
};

struct PreferencesSaveResult {
  bool ok = true;
  std::string error;
};

// The device preferences: a map from key to a text or a 32-bit integer entry, held in memory
// and written to one file by Save. A save replaces the file atomically (temporary file in the
// same folder, flushed to disk, renamed over the old one, folder flushed), so a crash leaves
// either the old or the new file, never a mixture.
//
// Reading an entry of the other kind gives the caller's default, as a missing entry does.
class Preferences {
 public:
  // A store backed by `file`; nothing is read until Load.
  explicit Preferences(std::filesystem::path file);

  // Replaces the entries in memory with the file's. A missing file gives an empty store; a file
  // that cannot be read is set aside (renamed next to itself, never deleted), a warning is
  // logged and the store starts empty. What is not a regular file is refused, never waited on.
  PreferencesLoadResult Load();

  bool HasKey(const std::string& key) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  void SetString(const std::string& key, const std::string& value);
  std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) const;
  void SetInt(const std::string& key, std::int32_t value);
  void DeleteKey(const std::string& key);

  // Writes every entry to the file (creating its folder when needed). On failure the old file
  // is untouched and the entries stay in memory for a later save.
  PreferencesSaveResult Save();

  // Copies the file as it is on disk now to `<file>.<label>-<time>` under a name no other
  // file has (never replacing one), flushed to disk. The path of the copy; else noFile when
  // there is no file to copy, or the error.
  struct CopyResult {
    std::optional<std::filesystem::path> path;
    bool noFile = false;
    std::string error;
  };
  CopyResult KeepCopy(std::string_view label) const;

  const std::filesystem::path& FilePath() const { return file_; }
  const PreferenceEntries& Entries() const { return entries_; }

 private:
  std::filesystem::path file_;
  PreferenceEntries entries_;
  // Why Save must not replace what lies at `file_` (a damaged file that could not be set aside,
  // or no regular file at all); empty when it may.
  std::string saveRefusal_;
};

}  // namespace vantrel
