/*
 * Picks the user data folder and makes sure it exists. The environment is first gathered into a
 * plain lookup, the choice is made from that lookup alone, and only the preparing step touches the
 * disk. A result carries either a path or an error, so callers test the path first.
 */
#include "app/data_dir.h"

#include <cstdlib>
#include <system_error>
#include <utility>

#include "platform/files/private_folders.h"

namespace vantrel {
namespace {

std::optional<std::string> Environment(const char* name) {
  const char* value = std::getenv(name);
  // A variable set to nothing counts as unset, so the next source gets its turn.
  if (!value || !*value) return std::nullopt;
  return std::string(value);
}

DataDirResult Chosen(std::filesystem::path path) {
  DataDirResult result;
  result.path = std::move(path);
  return result;
}

}  // namespace

DataDirLookup DataDirLookupForProcess(std::optional<std::filesystem::path> commandLineDir) {
  DataDirLookup lookup;
  lookup.commandLineDir = std::move(commandLineDir);
  lookup.vantrelDataDir = Environment("VANTREL_DATA_DIR");
  lookup.xdgDataHome = Environment("XDG_DATA_HOME");
  lookup.home = Environment("HOME");
  lookup.xdgConfigHome = Environment("XDG_CONFIG_HOME");
  lookup.xdgStateHome = Environment("XDG_STATE_HOME");
  return lookup;
}

DataDirResult ResolveDataDir(const DataDirLookup& lookup) {
  // An explicit folder is used as given, even a relative one, with no vantrel subfolder added.
  if (lookup.commandLineDir && !lookup.commandLineDir->empty())
    return Chosen(*lookup.commandLineDir);
  if (lookup.vantrelDataDir && !lookup.vantrelDataDir->empty())
    return Chosen(*lookup.vantrelDataDir);
  // A relative XDG_DATA_HOME is invalid and is ignored, as the base directory rules ask.
  if (lookup.xdgDataHome && std::filesystem::path(*lookup.xdgDataHome).is_absolute()) {
    // /srv/d gives /srv/d/vantrel; an empty value is not absolute either, so HOME decides.
    return Chosen(std::filesystem::path(*lookup.xdgDataHome) / "vantrel");
  }
  if (lookup.home && !lookup.home->empty()) {
    return Chosen(std::filesystem::path(*lookup.home) / ".local" / "share" / "vantrel");
  }
  DataDirResult result;
  result.error =
      "no user data folder: HOME is not set; give one with --data-dir or VANTREL_DATA_DIR";
  return result;
}

std::string AnotherGameUses(const std::filesystem::path& dataDir) {
  return "another Vantrel is using " + dataDir.string();
}

DataDirResult PrepareDataDir(const DataDirLookup& lookup) {
  DataDirResult result = ResolveDataDir(lookup);
  if (!result.path) return result;
  const PrivateFoldersResult created = CreatePrivateFolders(*result.path);
  if (!created.ok) {
    result.error =
        "cannot create the user data folder " + result.path->string() + ": " + created.error;
    // Cleared only after the message has read it; the empty path is what tells callers of the
    // failure.
    result.path.reset();
    return result;
  }
  // With an error code the check does not throw; a failed query is reported as not a folder.
  std::error_code ec;
  if (!std::filesystem::is_directory(*result.path, ec)) {
    result.error = "the user data folder " + result.path->string() + " is not a folder";
    result.path.reset();
  }
  return result;
}

}  // namespace vantrel
