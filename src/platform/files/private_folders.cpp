#include "platform/files/private_folders.h"

#include <sys/stat.h>

#include <cerrno>
#include <system_error>

namespace vantrel {
namespace {

std::string ErrnoText(int error) {
  return std::error_code(error, std::generic_category()).message();
}

}  // namespace

PrivateFoldersResult CreatePrivateFolders(const std::filesystem::path& folder) {
  PrivateFoldersResult result;
  std::filesystem::path prefix;
  for (const std::filesystem::path& part : folder.lexically_normal()) {
    if (part.empty()) continue;  // the empty name after a trailing separator
    prefix /= part;
    if (part == "/" || part == "." || part == "..") continue;
    result.created = false;
    if (::mkdir(prefix.c_str(), 0700) == 0) {
      // mkdir leaves out what the umask forbids, and a umask may forbid the owner too.
      if (::chmod(prefix.c_str(), 0700) != 0) {
        return {false, false, "cannot make " + prefix.string() + " private: " + ErrnoText(errno)};
      }
      result.created = true;
      continue;
    }
    const int error = errno;
    struct stat status {};
    if (error == EEXIST && ::stat(prefix.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
      continue;
    }
    if (error == EEXIST) return {false, false, prefix.string() + " is not a folder"};
    return {false, false, "cannot create " + prefix.string() + ": " + ErrnoText(error)};
  }
  return result;
}

}  // namespace vantrel
