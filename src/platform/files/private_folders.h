#pragma once

#include <filesystem>
#include <string>

namespace vantrel {

struct PrivateFoldersResult {
  bool ok = true;
  bool created = false;  // the last folder of the path was made now
  std::string error;
};

// Makes `folder` and every missing folder above it, each private to the user (0700) whatever the
// umask, so that no folder made for the game's data lets others look in. Folders that exist are
// left as they are.
PrivateFoldersResult CreatePrivateFolders(const std::filesystem::path& folder);

}  // namespace vantrel
