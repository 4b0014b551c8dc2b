/*
 * Holds text and integer entries in a map that the getters and setters work on, and touches the
 * disk only in Load, Save and KeepCopy. Load also decides whether Save may write: it leaves a
 * reason in saveRefusal_ when the path holds something that must stay, and Save gives that reason
 * back until another Load clears it. KeepCopy copies the bytes on disk, so changes not yet saved
 * are not in the copy.
 */
#include "platform/prefs/preferences.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

#include "platform/files/atomic_file.h"
#include "platform/files/private_folders.h"
#include "platform/files/stamped_name.h"
#include "platform/files/whole_file_read.h"
#include "platform/log/log.h"

namespace vantrel {
namespace {

// A preferences file is a few hundred bytes; anything this large is not one.
constexpr std::size_t kMaxFileBytes = std::size_t{16} << 20;

std::string ErrnoText(int error) {
  return std::error_code(error, std::generic_category()).message();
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
  // Both are cleared before reading, so every outcome but Loaded leaves an empty store, and a
  // refusal from an earlier Load does not linger.
  entries_.clear();
  saveRefusal_.clear();

  const FileReadResult read = ReadWholeFile(file_, kMaxFileBytes);
  if (read.status == FileReadResult::Status::Missing) {
    result.outcome = PreferencesLoadResult::Outcome::NoFile;
    return result;
  }
  // Returns ahead of the set-aside step below, which would rename what lies there.
  if (read.status == FileReadResult::Status::NotRegular) {
    result.outcome = PreferencesLoadResult::Outcome::Refused;
    result.error = "cannot read " + file_.string() + ": " + read.error;
    saveRefusal_ = result.error + "; not replacing it";
    return result;
  }
  if (read.status == FileReadResult::Status::Read) {
    PreferencesParseResult parsed = ParsePreferencesText(read.bytes);
    if (parsed.entries) {
      entries_ = std::move(*parsed.entries);
      result.outcome = PreferencesLoadResult::Outcome::Loaded;
      return result;
    }
    // Text that does not parse and a read that failed share the path below; result.error tells
    // them apart.
    result.error = parsed.error;
  } else {
    result.error = read.error;
  }

  std::string renameError;
  // Once the damaged file is renamed its old path is free, so saveRefusal_ stays empty and a later
  // Save may write there.
  if (auto target = SetAsideDamaged(file_, renameError)) {
    result.outcome = PreferencesLoadResult::Outcome::SetAside;
    result.setAsidePath = std::move(*target);
    LogWarning("preferences file " + file_.string() + " is unreadable (" + result.error +
               "); kept as " + result.setAsidePath.string() + ", starting from defaults");
  } else {
    result.outcome = PreferencesLoadResult::Outcome::Kept;
    saveRefusal_ =
        "the unreadable file " + file_.string() + " could not be set aside; not overwriting it";
    LogError("preferences file " + file_.string() + " is unreadable (" + result.error + ") and " +
             renameError + "; starting from defaults and leaving the file untouched");
  }
  return result;
}

bool Preferences::HasKey(const std::string& key) const { return entries_.contains(key); }

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) const {
  const auto found = entries_.find(key);
  if (found == entries_.end()) return defaultValue;
  // get_if gives null when the entry holds an integer, which leads to the default instead of an
  // exception.
  const auto* text = std::get_if<std::string>(&found->second);
  return text ? *text : defaultValue;
}

void Preferences::SetString(const std::string& key, const std::string& value) {
  // Assigning replaces the kind along with the value: a key that held an integer holds text from
  // here on.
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

Preferences::CopyResult Preferences::KeepCopy(std::string_view label) const {
  CopyResult result;
  const FileReadResult read = ReadWholeFile(file_, kMaxFileBytes);
  if (read.status == FileReadResult::Status::Missing) {
    result.noFile = true;
    return result;
  }
  if (read.status != FileReadResult::Status::Read) {
    result.error = "cannot read " + file_.string() + ": " + read.error;
    return result;
  }
  // Taken once, so all attempts share one time and differ only in the attempt number.
  const std::string stamp = UtcFileStamp();
  for (int attempt = 0; attempt < kStampedNameAttempts; ++attempt) {
    std::filesystem::path target = StampedName(file_, label, stamp, attempt);
    // O_EXCL makes the check for a free name and the creation one step, so a file that appears in
    // between is not overwritten; EEXIST moves on to the next name, any other error ends the copy.
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) {
      result.error = "cannot create " + target.string() + ": " + ErrnoText(errno);
      return result;
    }
    bool written = WriteAll(fd, read.bytes) && ::fsync(fd) == 0;
    // errno is saved before close and unlink, which can change it.
    int error = written ? 0 : errno;
    // A failing close counts as a failed write, but does not replace an earlier error.
    if (::close(fd) != 0 && written) {
      written = false;
      error = errno;
    }
    // A partial copy is removed so that it cannot pass for a whole one.
    if (!written) {
      ::unlink(target.c_str());
      result.error = "cannot write " + target.string() + ": " + ErrnoText(error);
      return result;
    }
    result.path = std::move(target);
    return result;
  }
  // Reached only when every attempt found its name taken.
  result.error = "no free name for a copy of " + file_.string();
  return result;
}

PreferencesSaveResult Preferences::Save() {
  // Checked first, so a refused save does not even create the folder.
  if (!saveRefusal_.empty()) return SaveFailure(saveRefusal_);
  // A bare file name has no parent path; its folder is the current one.
  const std::filesystem::path folder = file_.has_parent_path() ? file_.parent_path() : ".";
  if (const PrivateFoldersResult made = CreatePrivateFolders(folder); !made.ok) {
    return SaveFailure(made.error);
  }

  const FileWriteResult written = WriteFileAtomically(file_, FormatPreferencesText(entries_));
  if (!written.ok) return SaveFailure(written.error);
  return {};
}

}  // namespace vantrel
