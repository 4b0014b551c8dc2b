/*
 * Finds, reads and checks the product settings, a text of `name = value` lines.
 * FindProductSettings picks one file, LoadProductSettingsFile reads it within a size limit, and
 * ParseProductSettings collects the pairs first and then copies the known ones into typed fields.
 * Failures travel back as a result without settings and with a message, to which the loader adds
 * the file's name. The lookup is filled in beforehand from the process's environment and the
 * program's own location, which also serves to find the music folder.
 */
#include "app/product_settings.h"

#include <array>
#include <charconv>
#include <cstdlib>
#include <system_error>
#include <utility>

#include "platform/files/whole_file_read.h"
#include "rules/decimal_chars.h"

namespace vantrel {
namespace {

// Newlines are missing because the text is already split at them; \r is here so files with Windows
// line ends read the same.
constexpr std::string_view kWhiteSpace = " \t\r";

// The real file is a few lines; a name given on the command line could be anything.
constexpr std::size_t kMaxSettingsBytes = 1 << 20;

// Trims both ends and keeps inner blanks: " a b\r" gives "a b". Text of nothing but blanks gives
// an empty view, which callers test for.
std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kWhiteSpace);
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(kWhiteSpace);
  return text.substr(first, last - first + 1);
}

// Spelled out as ASCII ranges so that the answer does not depend on the locale.
bool IsNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '.' || c == '-';
}

// Counts bytes, so one accented letter in UTF-8 already fails. Where char is signed such bytes are
// negative and fall to the first comparison; where it is unsigned, to the second.
bool IsCipherText(const std::string& text) {
  if (text.size() != 16) return false;
  for (const char c : text) {
    if (c < 0x20 || c > 0x7e) return false;
  }
  return true;
}

// An hour: a longer wait is a typing error, not a slow network.
constexpr double kMaxAdLoadDelay = 3600.0;

// A plain decimal number: digits with at most one point, nothing else.
std::optional<double> ParseNumber(const std::string& text) {
  // Signs, exponents and blanks are refused, so "-1" and "1e3" fail, and a lone "." fails for want
  // of a digit. "0.5" has one point and two digits and goes on to the conversion.
  if (text.empty() || text.size() > 32) return std::nullopt;
  int points = 0;
  int digits = 0;
  for (const char c : text) {
    if (c == '.') {
      ++points;
    } else if (c >= '0' && c <= '9') {
      ++digits;
    } else {
      return std::nullopt;
    }
  }
  if (points > 1 || digits == 0) return std::nullopt;
  return ParseDecimalDouble(text);
}

ProductSettingsResult Failure(std::string error) {
  ProductSettingsResult result;
  result.error = std::move(error);
  return result;
}

}  // namespace

// An empty optional means the name was not in the file; a name given with nothing after the equals
// sign returns an empty string instead.
std::optional<std::string> ProductSettings::Get(const std::string& name) const {
  const auto found = values.find(name);
  if (found == values.end()) return std::nullopt;
  return found->second;
}

// Names that no table below knows are kept in `values` without complaint and can be read with Get.
// `use` decides how much must be present: for Cipher only the entries marked cipherText are
// required.
ProductSettingsResult ParseProductSettings(std::string_view text, ProductSettingsUse use) {
  ProductSettings settings;
  std::size_t lineNumber = 0;
  while (!text.empty()) {
    ++lineNumber;
    const std::size_t newline = text.find('\n');
    const std::string_view raw = text.substr(0, newline);
    // Without a final newline the rest of the text is the last line. npos must be handled apart,
    // since npos + 1 wraps to 0 and the loop would never end.
    text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
    const std::string_view line = Trim(raw);
    if (line.empty() || line.front() == '#') continue;
    const std::string where = "line " + std::to_string(lineNumber) + ": ";
    // Splits at the first equals sign, so a value may contain more of them: "a = b=c" sets a to
    // "b=c".
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return Failure(where + "expected `name = value`");
    const std::string_view name = Trim(line.substr(0, equals));
    if (name.empty()) return Failure(where + "a setting without a name");
    for (const char c : name) {
      if (!IsNameCharacter(c))
        return Failure(where + "`" + std::string(name) + "` is not a setting name");
    }
    const std::string_view value = Trim(line.substr(equals + 1));
    // emplace does not overwrite, so a repeated name is caught here, even when both values agree.
    if (!settings.values.emplace(std::string(name), std::string(value)).second) {
      return Failure(where + "`" + std::string(name) + "` is set twice");
    }
  }

  struct Required {
    std::string_view name;
    std::string ProductSettings::*field;
    bool cipherText;
  };
  static const std::array<Required, 9> kRequired = {{
      {"password", &ProductSettings::password, true},
      {"SaltKey", &ProductSettings::SaltKey, true},
      {"VIKey", &ProductSettings::VIKey, true},
      {"TimeAttackLeaderboard", &ProductSettings::TimeAttackLeaderboard, false},
      {"LimitedTurnsLeaderboard", &ProductSettings::LimitedTurnsLeaderboard, false},
      {"AdApplicationId", &ProductSettings::AdApplicationId, false},
      {"BannerAdUnit", &ProductSettings::BannerAdUnit, false},
      {"InterstitialAdUnit", &ProductSettings::InterstitialAdUnit, false},
      {"RewardedVideoAdUnit", &ProductSettings::RewardedVideoAdUnit, false},
  }};
  for (const Required& required : kRequired) {
    const auto value = settings.Get(std::string(required.name));
    // Optional in this use: copied as given, even when empty, and otherwise left at the field's
    // default.
    if (use == ProductSettingsUse::Cipher && !required.cipherText) {
      if (value) settings.*required.field = *value;
      continue;
    }
    if (!value || value->empty()) {
      return Failure("the setting `" + std::string(required.name) + "` is missing");
    }
    if (required.cipherText && !IsCipherText(*value)) {
      return Failure("the setting `" + std::string(required.name) +
                     "` must be 16 printable ASCII characters");
    }
    settings.*required.field = *value;
  }
  struct Number {
    std::string_view name;
    double ProductSettings::*field;
    double low;
    double high;
    const char* range;
  };
  static const std::array<Number, 2> kNumbers = {{
      {"AdLoadDelay", &ProductSettings::AdLoadDelay, 0.0, kMaxAdLoadDelay, "from 0 to 3600"},
      {"AdFillRate", &ProductSettings::AdFillRate, 0.0, 1.0, "from 0 to 1"},
  }};
  for (const Number& number : kNumbers) {
    const auto given = settings.Get(std::string(number.name));
    // A number that is not given keeps the default from ProductSettings. One given but empty is
    // refused by ParseNumber.
    if (!given) continue;
    const std::optional<double> value = ParseNumber(*given);
    if (!value || *value < number.low || *value > number.high) {
      return Failure("the setting `" + std::string(number.name) + "` must be a number " +
                     number.range + ", not `" + *given + "`");
    }
    settings.*number.field = *value;
  }
  ProductSettingsResult result;
  result.settings = std::move(settings);
  return result;
}

ProductSettingsResult LoadProductSettingsFile(const std::filesystem::path& file,
                                              ProductSettingsUse use) {
  ProductSettingsResult result;
  const FileReadResult read = ReadWholeFile(file, kMaxSettingsBytes);
  if (read.status != FileReadResult::Status::Read) {
    result = Failure("cannot read the settings file " + file.string() + ": " + read.error);
  } else {
    result = ParseProductSettings(read.bytes, use);
    if (!result.settings) result.error = "settings file " + file.string() + ": " + result.error;
  }
  // Set after both branches, because each assigns a whole new result and would wipe it. Failures
  // therefore name their file as well.
  result.source = file;
  return result;
}

ProductSettingsResult FindProductSettings(const ProductSettingsLookup& lookup,
                                          ProductSettingsUse use) {
  // A file named outright is final: if it cannot be read or parsed, its error is returned and no
  // other place is tried. The command line comes before the environment.
  if (lookup.commandLineFile) return LoadProductSettingsFile(*lookup.commandLineFile, use);
  if (lookup.environmentFile) return LoadProductSettingsFile(*lookup.environmentFile, use);
  std::string tried;
  for (const std::filesystem::path& folder : {lookup.executableDir, lookup.installDataDir}) {
    // An empty folder means the program's location is unknown; joining it would look in the
    // working directory instead.
    if (folder.empty()) continue;
    const std::filesystem::path file = folder / kProductSettingsFileName;
    std::error_code ec;
    // The first file that exists decides, even if it then fails to parse. An error during the
    // check counts as not found and the search goes on.
    if (std::filesystem::exists(file, ec)) return LoadProductSettingsFile(file, use);
    tried += (tried.empty() ? "" : ", ") + file.string();
  }
  return Failure("no settings file found (looked for " +
                 (tried.empty() ? std::string("nothing") : tried) +
                 "); give one with --settings FILE or VANTREL_SETTINGS");
}

ProductSettingsLookup ProductSettingsLookupForProcess(
    std::optional<std::filesystem::path> commandLineFile) {
  ProductSettingsLookup lookup;
  lookup.commandLineFile = std::move(commandLineFile);
  // A variable set to an empty string counts as not set, so the normal search still runs.
  if (const char* fromEnvironment = std::getenv("VANTREL_SETTINGS");
      fromEnvironment && *fromEnvironment) {
    lookup.environmentFile = std::filesystem::path(fromEnvironment);
  }
  std::error_code ec;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", ec);
  // If the link cannot be read, both folders stay empty and FindProductSettings skips them.
  if (!ec) {
    lookup.executableDir = executable.parent_path();
    lookup.installDataDir = InstallDataDirBeside(lookup.executableDir);
  }
  return lookup;
}

// Works on the text of the path alone, without touching the disk: with "../share" as the relative
// part, "/usr/bin" becomes "/usr/share".
std::filesystem::path InstallDataDirBeside(const std::filesystem::path& executableDir) {
  return (executableDir / VANTREL_DATA_DIR_FROM_PROGRAM_DIR).lexically_normal();
}

// A music folder beside the program wins over the installed one. The installed path is returned
// without checking that it exists, and when the program's location cannot be read, a path relative
// to the working directory is used.
std::filesystem::path MusicFolderForProcess() {
#ifdef __EMSCRIPTEN__
  return "music";
#else
  std::error_code ec;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return "music";
  const std::filesystem::path beside = executable.parent_path() / "music";
  if (std::filesystem::is_directory(beside, ec)) return beside;
  return InstallDataDirBeside(executable.parent_path()) / "music";
#endif
}

}  // namespace vantrel
