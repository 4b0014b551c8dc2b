/*
 * Builds time-stamped names beside a file; SetAsideDamaged takes one stamp and tries numbered
 * names with it until a rename succeeds.
 */
#include "platform/files/stamped_name.h"

#include <fcntl.h>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <system_error>

#include "platform/files/rename_no_replace.h"

namespace vantrel {

std::string UtcFileStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm parts{};
  gmtime_r(&now, &parts);
  // The stamp takes 16 characters and a terminating null, so it fits.
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &parts);
  return stamp;
}

std::filesystem::path StampedName(const std::filesystem::path& file, std::string_view label,
                                  const std::string& stamp, int attempt) {
  // The suffix goes after the full path, so the new name stays in the same folder; attempt 0 has
  // no number and attempt 2 ends in `-2`.
  std::string name = file.string() + "." + std::string(label) + "-" + stamp;
  if (attempt > 0) name += "-" + std::to_string(attempt);
  return name;
}

std::optional<std::filesystem::path> SetAsideDamaged(const std::filesystem::path& file,
                                                     std::string& error) {
  const std::string stamp = UtcFileStamp();
  for (int attempt = 0; attempt < kStampedNameAttempts; ++attempt) {
    std::filesystem::path target = StampedName(file, "damaged", stamp, attempt);
    if (RenameNoReplace(AT_FDCWD, file.c_str(), AT_FDCWD, target.c_str()) == 0) {
      return target;
    }
    // Only a taken name is worth another number; other errors end the search at once.
    if (errno != EEXIST) {
      error = "cannot rename it: " + std::error_code(errno, std::generic_category()).message();
      return std::nullopt;
    }
  }
  error = "no free name to rename it to";
  return std::nullopt;
}

}  // namespace vantrel
