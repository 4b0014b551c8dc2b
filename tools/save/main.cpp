// vantrel-save: the save inspector for players, support and checks.
//
//   vantrel-save [--data-dir D] [--settings F] show
//   vantrel-save [--data-dir D] [--settings F] dump-cloud FILE
//   vantrel-save [--data-dir D] [--settings F] export-cloud FILE
//   vantrel-save [--data-dir D] [--settings F] import-cloud [--force] FILE
//   vantrel-save [--data-dir D] [--settings F] set KEY VALUE
//   vantrel-save --help | --version
//
// Exit status: 0 done, 1 a file or the folder could not be used (one line on standard error,
// nothing changed), 2 bad usage.

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/data_dir.h"
#include "app/product_settings.h"
#include "app/user_folders.h"
#include "app/user_folders_move.h"
#include "persistence/storage.h"
#include "platform/cli/command_line.h"
#include "platform/files/atomic_file.h"
#include "platform/log/log.h"
#include "platform/prefs/preferences.h"
#include "save_commands.h"

namespace {

constexpr const char* kUsage =
    "usage: vantrel-save [--data-dir D] [--settings F] show\n"
    "       vantrel-save [--data-dir D] [--settings F] dump-cloud FILE\n"
    "       vantrel-save [--data-dir D] [--settings F] export-cloud FILE\n"
    "       vantrel-save [--data-dir D] [--settings F] import-cloud [--force] FILE\n"
    "       vantrel-save [--data-dir D] [--settings F] set KEY VALUE\n"
    "       vantrel-save -h|--help|--version\n"
    "\n"
    "KEY is one of balance, bombLeft, overtimeLeft, regenLeft, wrongMoveLeft, adRemove, muted;\n"
    "VALUE a whole number (muted is kept with the settings). import-cloud and set refuse\n"
    "the folders while a running game holds them. --data-dir D is the one folder of the save\n"
    "data, the settings and the analytics log; else they are found as the game finds them.\n"
    "An option's value may follow it (--data-dir D) or be joined to it (--data-dir=D); \"--\"\n"
    "ends the options.\n";

struct Options {
  std::optional<std::filesystem::path> dataDir;
  std::optional<std::filesystem::path> settings;
  bool force = false;
  std::string command;
  std::optional<std::filesystem::path> file;
  std::string key;
  std::int32_t value = 0;
};

int Usage(const std::string& problem) {
  return vantrel::RefuseCommandLine("vantrel-save", problem, kUsage, stderr);
}

// A decimal 32-bit integer as a person types it: an optional '-' and digits, nothing else.
std::optional<std::int32_t> ParseValue(std::string_view text) {
  std::int32_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Reads the options and operands of `line` into `options`; an error text when they are not one
// of the forms above.
std::optional<std::string> Parse(const vantrel::CommandLine& line, Options& options) {
  for (const vantrel::GivenOption& given : line.options) {
    if (given.name == "force") {
      options.force = true;
      continue;
    }
    const std::string flag = "--" + std::string(given.name);
    auto& slot = given.name == "data-dir" ? options.dataDir : options.settings;
    if (slot) return flag + " given twice";
    if (given.value.empty()) return flag + " needs a value";
    slot = std::filesystem::path(given.value);
  }
  const std::vector<std::string_view> positional(line.operands.begin(), line.operands.end());
  if (positional.empty()) return std::string("no command");
  options.command = positional.front();
  if (options.force && options.command != "import-cloud") {
    return std::string("--force goes with import-cloud only");
  }
  if (options.command == "set") {
    if (positional.size() != 3) return std::string("set needs a KEY and a VALUE");
    options.key = positional[1];
    if (!vantrel::IsSettableKey(options.key)) return "set cannot change " + options.key;
    const auto value = ParseValue(positional[2]);
    if (!value)
      return "set needs a whole number of 32 bits, not '" + std::string(positional[2]) + "'";
    options.value = *value;
    return std::nullopt;
  }
  const bool takesFile = options.command == "dump-cloud" || options.command == "export-cloud" ||
                         options.command == "import-cloud";
  if (!takesFile && options.command != "show") return "unknown command " + options.command;
  const std::size_t expected = takesFile ? 2 : 1;
  if (positional.size() != expected) {
    return takesFile ? options.command + " needs exactly one FILE" : "show takes no argument";
  }
  if (takesFile) {
    options.file = std::filesystem::path(positional[1]);
    if (options.file->empty()) return options.command + " needs a FILE";
  }
  return std::nullopt;
}

int Finish(const vantrel::CommandResult& result) {
  // Output that never arrived (a full disk, a closed pipe) must not pass for a success.
  if (std::fputs(result.out.c_str(), stdout) == EOF || std::fflush(stdout) != 0) {
    std::fputs("vantrel-save: cannot write the output\n", stderr);
    return 1;
  }
  if (!result.error.empty()) std::fprintf(stderr, "vantrel-save: %s\n", result.error.c_str());
  return result.exitCode;
}

int Fail(const std::string& line) { return Finish({1, "", line}); }

}  // namespace

int main(int argc, char** argv) {
  using namespace vantrel;
  // The inspector reports each problem itself, in one line.
  SetLogSink([](LogLevel, std::string_view) {});

  static constexpr OptionRule kOptions[] = {
      {"data-dir", "a value"}, {"settings", "a value"}, {"force", ""}};
  // "set overtimeLeft -1" sets a negative number.
  const CommandLine line =
      ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), {kOptions, true});
  if (const auto answered = AnswerCommonOptions(line, "vantrel-save", kUsage, stdout, stderr))
    return *answered;
  Options options;
  if (const auto problem = Parse(line, options)) return Usage(*problem);

  // Reading a cloud copy needs neither the settings nor the data folder.
  if (options.command == "dump-cloud") return Finish(DumpCloud(*options.file));

  const ProductSettingsResult settings = FindProductSettings(
      ProductSettingsLookupForProcess(options.settings), ProductSettingsUse::Cipher);
  if (!settings.settings) return Fail(settings.error);
  // A copy that cannot be used is refused before anything is made or held.
  CloudCopyRead copy;
  if (options.command == "import-cloud") {
    copy = ReadCloudCopy(*options.file);
    if (!copy.map) return Fail(copy.error);
  }

  const bool writes = options.command == "import-cloud" || options.command == "set";
  const DataDirLookup lookup = DataDirLookupForProcess(options.dataDir);
  // Only what writes makes a new folder (private, as the game makes it); looking creates nothing.
  const UserFoldersResult found = writes ? PrepareUserFolders(lookup) : ResolveUserFolders(lookup);
  if (!found.folders) return Fail(found.error);
  const UserFolders& folders = *found.folders;
  std::error_code error;
  if (!std::filesystem::is_directory(folders.data, error)) {
    return Fail("there is no data folder " + folders.data.string());
  }
  // A running game would write over whatever is changed under it at its next save.
  UserFoldersLock held;
  Preferences preferences(folders.data / std::string(kPreferencesFileName));
  Preferences playerSettings(folders.config / kPlayerSettingsFileName);
  if (writes) {
    held = HoldUserFolders(folders);
    if (!held.error.empty()) return Fail(held.error);
    RemoveStaleTemporaryFiles(preferences.FilePath());
    RemoveStaleTemporaryFiles(playerSettings.FilePath());
  }

  for (Preferences* store : {&preferences, &playerSettings}) {
    if (const PreferencesOpenResult opened = OpenPreferences(*store); !opened.ok) {
      return Fail(opened.error);
    }
  }
  // What the game would read: settings an older game kept among the save data count too.
  CopyPlainSettings(preferences, playerSettings);
  const ProductSettings& product = *settings.settings;
  if (const auto init =
          Storage::Init(preferences, product.password, product.SaltKey, product.VIKey);
      !init.ok) {
    return Fail("the cipher settings cannot be used: " + init.error);
  }

  if (options.command == "show") return Finish(ShowSave(preferences, playerSettings));
  if (options.command == "export-cloud") return Finish(ExportCloud(*options.file));
  if (options.command == "set") {
    return Finish(SetValue(preferences, playerSettings, options.key, options.value));
  }
  return Finish(ImportCloud(preferences, *copy.map, options.force));
}
