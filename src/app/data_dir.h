#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace vantrel {

// Where the user data folder may come from, strongest first.
struct DataDirLookup {
  std::optional<std::filesystem::path> commandLineDir;  // --data-dir DIR
  std::optional<std::string> vantrelDataDir;            // VANTREL_DATA_DIR
  std::optional<std::string> xdgDataHome;               // XDG_DATA_HOME (used only when absolute)
  std::optional<std::string> home;                      // HOME
  std::optional<std::string> xdgConfigHome = {};        // XDG_CONFIG_HOME (used only when absolute)
  std::optional<std::string> xdgStateHome = {};         // XDG_STATE_HOME (used only when absolute)
};

struct DataDirResult {
  std::optional<std::filesystem::path> path;  // set on success
  std::string error;
};

// The lookup for this process: the given --data-dir value plus the environment.
DataDirLookup DataDirLookupForProcess(std::optional<std::filesystem::path> commandLineDir);

// --data-dir > VANTREL_DATA_DIR > $XDG_DATA_HOME/vantrel > $HOME/.local/share/vantrel.
// Only chooses; creates nothing.
DataDirResult ResolveDataDir(const DataDirLookup& lookup);

// The one line that refuses a data folder another game or tool is using.
std::string AnotherGameUses(const std::filesystem::path& dataDir);

// Resolves and creates the folder (and its parents) when it does not exist yet; every folder
// made, parents included, is private to the user.
DataDirResult PrepareDataDir(const DataDirLookup& lookup);

}  // namespace vantrel
