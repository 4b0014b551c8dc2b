#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vantrel {

// How many numbered names a copy or a set-aside file tries in one second before giving up.
inline constexpr int kStampedNameAttempts = 1000;

// The time now in UTC for a file name: 20270102T191500Z.
std::string UtcFileStamp();

// `<file>.<label>-<stamp>`, and from the second attempt on a number after it.
std::filesystem::path StampedName(const std::filesystem::path& file, std::string_view label,
                                  const std::string& stamp, int attempt);

// Renames a damaged file to `<file>.damaged-<time>`, a name no other file has, never replacing
// one. The new name, or none with `error` set.
std::optional<std::filesystem::path> SetAsideDamaged(const std::filesystem::path& file,
                                                     std::string& error);

}  // namespace vantrel
