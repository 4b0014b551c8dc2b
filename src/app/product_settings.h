#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace vantrel {

// The settings that ship with the game and are the same on every install: the cipher's pass
// phrase, salt and IV (every stored value and every cloud copy depends on them, so they never
// live in code and never fall back to a default), the leaderboard identifiers and the
// advertising identifiers, and how the house advertisements behave.
struct ProductSettings {
  std::string password;  // 16 printable ASCII characters
  std::string SaltKey;   // 16 printable ASCII characters
  std::string VIKey;     // 16 printable ASCII characters
  std::string TimeAttackLeaderboard;
  std::string LimitedTurnsLeaderboard;
  std::string AdApplicationId;
  std::string BannerAdUnit;
  std::string InterstitialAdUnit;
  std::string RewardedVideoAdUnit;
  // Optional: seconds from a load of an advertisement to its answer (0 or more), and the
  // share of loads that fill (0 to 1).
  double AdLoadDelay = 1.0;
  double AdFillRate = 1.0;
  // Every name of the file with its value, those above included.
  std::map<std::string, std::string> values;

  std::optional<std::string> Get(const std::string& name) const;
};

// What a program reads of the settings: the game all of them; a tool that only deciphers the
// stored values needs only the cipher settings and is not refused for lacking the others.
enum class ProductSettingsUse { Game, Cipher };

struct ProductSettingsResult {
  std::optional<ProductSettings> settings;  // set on success
  std::filesystem::path source;             // the file that was read (or tried)
  std::string error;                        // otherwise: one clear line for the player
};

// The file form: one `name = value` per line; blank lines and lines whose first non-blank
// character is `#` are ignored. Names are letters, digits, `_`, `.` and `-`; the value is the
// rest of the line after `=` with the white space around it removed, so it may hold `#` and
// `=`. A name may appear once. The names of ProductSettings that `use` reads are required (for
// the game all but the last two); every setting given, required or not, must be in its range.
ProductSettingsResult ParseProductSettings(std::string_view text,
                                           ProductSettingsUse use = ProductSettingsUse::Game);
ProductSettingsResult LoadProductSettingsFile(const std::filesystem::path& file,
                                              ProductSettingsUse use = ProductSettingsUse::Game);

// Where the settings file may be, strongest first.
struct ProductSettingsLookup {
  std::optional<std::filesystem::path> commandLineFile;  // --settings FILE
  std::optional<std::filesystem::path> environmentFile;  // VANTREL_SETTINGS
  std::filesystem::path executableDir;                   // the folder of the running program
  std::filesystem::path installDataDir;                  // the install's data folder
};

// The name of the settings file next to the executable and in the install's data folder.
inline constexpr std::string_view kProductSettingsFileName = "vantrel.conf";

// A file named by the command line or the environment must exist; it is never passed over for
// a weaker place. Otherwise the first existing of executableDir/installDataDir is read.
ProductSettingsResult FindProductSettings(const ProductSettingsLookup& lookup,
                                          ProductSettingsUse use = ProductSettingsUse::Game);

// The lookup for this process: `commandLineFile` from --settings, VANTREL_SETTINGS from the
// environment, the executable's folder and the install's data folder beside it.
ProductSettingsLookup ProductSettingsLookupForProcess(
    std::optional<std::filesystem::path> commandLineFile);

// The install's data folder for a program installed in executableDir, found from the program
// rather than from the prefix the build was configured with, so that an install moved to
// another prefix (a package, a temporary folder) still finds its data.
std::filesystem::path InstallDataDirBeside(const std::filesystem::path& executableDir);

// The rendered music: the folder "music" beside the program (a build), else the one in the
// install's data folder. In the browser, the page's own folder "music" (a relative address).
std::filesystem::path MusicFolderForProcess();

}  // namespace vantrel
