#include "platform/prefs/preferences.h"

#include <fcntl.h>
#include <stdio.h>  // renameat2

#include <cerrno>
#include <chrono>
#include <ctime>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/files/atomic_file.h"
#include "platform/files/whole_file_read.h"
#include "platform/log/log.h"

namespace vantrel {
namespace {

// A preferences file is a few hundred bytes; anything this large is not one.
constexpr std::size_t kMaxFileBytes = std::size_t{16} << 20;

std::string ErrnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

std::string UtcStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm parts{};
  gmtime_r(&now, &parts);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &parts);
  return stamp;
}

// Renames a damaged file to a name that no other file has, never replacing one.
std::optional<std::filesystem::path> SetAside(const std::filesystem::path& file, std::string& error) {
  const std::string base = file.string() + ".damaged-" + UtcStamp();
  for (int attempt = 0; attempt < 1000; ++attempt) {
    std::filesystem::path target = attempt == 0 ? base : base + "-" + std::to_string(attempt);
    if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
      return target;
    }
    if (errno != EEXIST) {
      error = "cannot rename it: " + ErrnoText(errno);
      return std::nullopt;
    }
  }
  error = "no free name to rename it to";
  return std::nullopt;
}

PreferencesSaveResult SaveFailure(std::string what) {
  PreferencesSaveResult result;
  result.ok = false;
  result.error = std::move(what);
  return result;
}

}  // namespace

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) {}

PreferencesLoadResult Preferences::Load() {
  PreferencesLoadResult result;
  entries_.clear();
  protectDamagedFile_ = false;

  const FileReadResult read = ReadWholeFile(file_, kMaxFileBytes);
  if (read.status == FileReadResult::Status::Missing) {
    result.outcome = PreferencesLoadResult::Outcome::NoFile;
    return result;
  }
  if (read.status == FileReadResult::Status::Read) {
    PreferencesParseResult parsed = ParsePreferencesText(read.bytes);
    if (parsed.entries) {
      entries_ = std::move(*parsed.entries);
      result.outcome = PreferencesLoadResult::Outcome::Loaded;
      return result;
    }
    result.error = parsed.error;
  } else {
    result.error = read.error;
  }

  std::string renameError;
  if (auto target = SetAside(file_, renameError)) {
    result.outcome = PreferencesLoadResult::Outcome::SetAside;
    result.setAsidePath = std::move(*target);
    LogWarning("preferences file " + file_.string() + " is unreadable (" + result.error +
               "); kept as " + result.setAsidePath.string() + ", starting from defaults");
  } else {
    result.outcome = PreferencesLoadResult::Outcome::Kept;
    protectDamagedFile_ = true;
    LogError("preferences file " + file_.string() + " is unreadable (" + result.error +
             ") and " + renameError + "; starting from defaults and leaving the file untouched");
  }
  return result;
}

bool Preferences::HasKey(const std::string& key) const { return entries_.contains(key); }

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) const {
  const auto found = entries_.find(key);
  if (found == entries_.end()) return defaultValue;
  const auto* text = std::get_if<std::string>(&found->second);
  return text ? *text : defaultValue;
}

void Preferences::SetString(const std::string& key, const std::string& value) {
  entries_[key] = value;
}

std::int32_t Preferences::GetInt(const std::string& key, std::int32_t defaultValue) const {
  const auto found = entries_.find(key);
  if (found == entries_.end()) return defaultValue;
  const auto* number = std::get_if<std::int32_t>(&found->second);
  return number ? *number : defaultValue;
}

void Preferences::SetInt(const std::string& key, std::int32_t value) { entries_[key] = value; }

void Preferences::DeleteKey(const std::string& key) { entries_.erase(key); }

PreferencesSaveResult Preferences::Save() {
  if (protectDamagedFile_) {
    return SaveFailure("the unreadable file " + file_.string() +
                       " could not be set aside; not overwriting it");
  }
  const std::filesystem::path folder = file_.has_parent_path() ? file_.parent_path() : ".";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) return SaveFailure("cannot create " + folder.string() + ": " + ec.message());

  const FileWriteResult written = WriteFileAtomically(file_, FormatPreferencesText(entries_));
  if (!written.ok) return SaveFailure(written.error);
  return {};
}

}  // namespace vantrel
