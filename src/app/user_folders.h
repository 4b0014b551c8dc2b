#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/data_dir.h"
#include "platform/files/folder_lock.h"

namespace vantrel {

// The plain settings (sound, reduced motion, the hint), apart from the save data.
inline constexpr const char* kPlayerSettingsFileName = "settings.txt";

// The three folders of a player's files, as the XDG base directories name them: the save data
// ($XDG_DATA_HOME/vantrel), the plain settings ($XDG_CONFIG_HOME/vantrel) and the analytics log
// ($XDG_STATE_HOME/vantrel). A folder given with --data-dir or VANTREL_DATA_DIR holds all three.
struct UserFolders {
  std::filesystem::path data;
  std::filesystem::path config;
  std::filesystem::path state;

  // Each folder once, the data folder first.
  std::vector<std::filesystem::path> Distinct() const;
  // All three are one folder.
  bool single() const { return data == config && data == state; }
};

struct UserFoldersResult {
  std::optional<UserFolders> folders;  // set on success
  std::string error;
};

// Only chooses; creates nothing. The config and state folders fall back to ~/.config/vantrel
// and ~/.local/state/vantrel; a relative XDG value is ignored, as the base directory rules ask.
UserFoldersResult ResolveUserFolders(const DataDirLookup& lookup);

// Resolves and creates each folder that is missing, private to the user.
UserFoldersResult PrepareUserFolders(const DataDirLookup& lookup);

// Holds every one of the folders for this process (FolderLock), or says which one another
// game or tool is using.
struct UserFoldersLock {
  std::vector<FolderLock> locks;  // all held when error is empty
  std::string error;
  bool busy = false;  // error names a folder another holder has
};
UserFoldersLock HoldUserFolders(const UserFolders& folders);

}  // namespace vantrel
