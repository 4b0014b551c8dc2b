/*
 * Chooses, creates and locks the folders for a player's save data, settings and log.
 * ResolveUserFolders picks the paths, PrepareUserFolders also creates them, and HoldUserFolders
 * takes a lock on each. The last two go through Distinct, so a folder that serves several purposes
 * is handled once. A failure comes back as a message, with no folders or locks beside it.
 */
#include "app/user_folders.h"

#include <utility>

#include "platform/files/private_folders.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

// $XDG_..._HOME/vantrel, else $HOME/<fallback>/vantrel.
std::optional<fs::path> XdgPlace(const std::optional<std::string>& xdgHome,
                                 const std::optional<std::string>& home, const fs::path& fallback) {
  // An empty or relative value falls through to HOME: with "conf" and a home of /home/user, the
  // settings go to /home/user/.config/vantrel.
  if (xdgHome && fs::path(*xdgHome).is_absolute()) return fs::path(*xdgHome) / "vantrel";
  if (home && !home->empty()) return fs::path(*home) / fallback / "vantrel";
  return std::nullopt;
}

std::string CreateFolder(const fs::path& folder) {
  const PrivateFoldersResult made = CreatePrivateFolders(folder);
  if (!made.ok) return "cannot create the folder " + folder.string() + ": " + made.error;
  return {};
}

}  // namespace

std::vector<fs::path> UserFolders::Distinct() const {
  std::vector<fs::path> folders{data};
  for (const fs::path& folder : {config, state}) {
    bool seen = false;
    // Compares paths as they are written: data /a, config /b and state /a give /a, /b.
    for (const fs::path& other : folders) seen = seen || other == folder;
    if (!seen) folders.push_back(folder);
  }
  return folders;
}

UserFoldersResult ResolveUserFolders(const DataDirLookup& lookup) {
  DataDirResult data = ResolveDataDir(lookup);
  UserFoldersResult result;
  if (!data.path) {
    result.error = std::move(data.error);
    return result;
  }
  // A folder named by option or variable takes all three roles, so the XDG values and HOME are not
  // consulted for the other two.
  const bool named = (lookup.commandLineDir && !lookup.commandLineDir->empty()) ||
                     (lookup.vantrelDataDir && !lookup.vantrelDataDir->empty());
  if (named) {
    result.folders = UserFolders{*data.path, *data.path, *data.path};
    return result;
  }
  const auto config = XdgPlace(lookup.xdgConfigHome, lookup.home, ".config");
  const auto state = XdgPlace(lookup.xdgStateHome, lookup.home, fs::path(".local") / "state");
  if (!config || !state) {
    result.error =
        "no folder for the settings or the analytics log: HOME is not set; give one "
        "folder for everything with --data-dir or VANTREL_DATA_DIR";
    return result;
  }
  result.folders = UserFolders{*data.path, *config, *state};
  return result;
}

UserFoldersResult PrepareUserFolders(const DataDirLookup& lookup) {
  const DataDirResult data = PrepareDataDir(lookup);
  UserFoldersResult result;
  if (!data.path) {
    result.error = data.error;
    return result;
  }
  result = ResolveUserFolders(lookup);
  if (!result.folders) return result;
  for (const fs::path& folder : result.folders->Distinct()) {
    if (std::string error = CreateFolder(folder); !error.empty()) {
      // Callers take set folders as success, so they are cleared on failure; folders created
      // before it stay on disk.
      result.folders.reset();
      result.error = std::move(error);
      return result;
    }
  }
  return result;
}

UserFoldersLock HoldUserFolders(const UserFolders& folders) {
  UserFoldersLock held;
  for (const fs::path& folder : folders.Distinct()) {
    FolderLockResult lock = FolderLock::Acquire(folder);
    if (!lock.lock) {
      // All or nothing: if the second folder is busy, the lock on the first is given up too.
      held.locks.clear();
      held.busy = lock.busy;
      held.error = lock.busy ? AnotherGameUses(folder) : lock.error;
      return held;
    }
    held.locks.push_back(std::move(*lock.lock));
  }
  return held;
}

}  // namespace vantrel
