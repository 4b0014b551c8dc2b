// vantrel-save: the save inspector for players and support.
//
//   vantrel-save [--data-dir D] [--settings F] show
//   vantrel-save [--data-dir D] [--settings F] dump-cloud FILE
//   vantrel-save [--data-dir D] [--settings F] export-cloud FILE
//   vantrel-save [--data-dir D] [--settings F] import-cloud FILE
//
// Exit status: 0 done, 1 a file could not be used (one line on standard error, nothing
// changed), 2 bad usage.

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/data_dir.h"
#include "app/product_settings.h"
#include "persistence/storage.h"
#include "platform/log/log.h"
#include "platform/prefs/preferences.h"
#include "save_commands.h"

namespace {

constexpr const char* kUsage =
    "usage: vantrel-save [--data-dir D] [--settings F] show\n"
    "       vantrel-save [--data-dir D] [--settings F] dump-cloud FILE\n"
    "       vantrel-save [--data-dir D] [--settings F] export-cloud FILE\n"
    "       vantrel-save [--data-dir D] [--settings F] import-cloud FILE\n";

struct Options {
  std::optional<std::filesystem::path> dataDir;
  std::optional<std::filesystem::path> settings;
  std::string command;
  std::optional<std::filesystem::path> file;
};

int Usage(const std::string& problem) {
  std::fprintf(stderr, "vantrel-save: %s\n%s", problem.c_str(), kUsage);
  return 2;
}

// Parses the command line; an error text when it is not one of the forms above.
std::optional<std::string> Parse(int argc, char** argv, Options& options) {
  std::vector<std::string_view> positional;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--data-dir" || arg == "--settings") {
      if (i + 1 >= argc) return std::string(arg) + " needs a value";
      auto& slot = arg == "--data-dir" ? options.dataDir : options.settings;
      if (slot) return std::string(arg) + " given twice";
      slot = std::filesystem::path(argv[++i]);
      if (slot->empty()) return std::string(arg) + " needs a value";
    } else if (arg.size() > 1 && arg.front() == '-' && positional.empty()) {
      return "unknown option " + std::string(arg);
    } else {
      positional.push_back(arg);
    }
  }
  if (positional.empty()) return std::string("no command");
  options.command = positional.front();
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

  Options options;
  if (const auto problem = Parse(argc, argv, options)) return Usage(*problem);

  // Reading a cloud copy needs neither the settings nor the data folder.
  if (options.command == "dump-cloud") return Finish(DumpCloud(*options.file));

  const ProductSettingsResult settings =
      FindProductSettings(ProductSettingsLookupForProcess(options.settings));
  if (!settings.settings) return Fail(settings.error);
  const DataDirResult dataDir = ResolveDataDir(DataDirLookupForProcess(options.dataDir));
  if (!dataDir.path) return Fail(dataDir.error);

  Preferences preferences(*dataDir.path / std::string(kPreferencesFileName));
  if (const PreferencesOpenResult opened = OpenPreferences(preferences); !opened.ok) {
    return Fail(opened.error);
  }
  const ProductSettings& product = *settings.settings;
  if (const auto init = Storage::Init(preferences, product.password, product.SaltKey, product.VIKey);
      !init.ok) {
    return Fail("the cipher settings cannot be used: " + init.error);
  }

  if (options.command == "show") return Finish(ShowSave(preferences));
  if (options.command == "export-cloud") return Finish(ExportCloud(*options.file));
  return Finish(ImportCloud(preferences, *options.file));
}
