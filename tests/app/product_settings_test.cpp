/*
 * Tests how the settings text is parsed and how the settings file is found. The parser tests work
 * on strings: they start from a complete text, then add, drop or replace lines and look for a
 * telling part of the error. The file tests write small settings files to a temporary folder and
 * check which place wins, which files are refused and what the message names. The last tests cover
 * the lookup built from the running process and the place of the installed data.
 */
#include "app/product_settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/files/waiting_fifo.h"
#include "platform/services/temp_data_dir.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

const std::string kValid =
    "# cipher of stored values\n"
    "password = P4ssphr4se-Demo!\n"
    "SaltKey=S4lt-Value-2026x\n"
    "  VIKey   =   IV-Text-16chars!  \n"
    "\n"
    "TimeAttackLeaderboard = CgkI0000000000EAIQAQ\n"
    "LimitedTurnsLeaderboard = CgkI0000000000EAIQAg\n"
    "AdApplicationId = vantrel-house-app\n"
    "BannerAdUnit = vantrel-house-banner\n"
    "InterstitialAdUnit = vantrel-house-interstitial\n"
    "RewardedVideoAdUnit = vantrel-house-rewarded\n"
    "extra.note = kept\n";

// The advertising names the full parse requires, for tests that write the other settings
// themselves.
const std::string kAds =
    "AdApplicationId = vantrel-house-app\n"
    "BannerAdUnit = vantrel-house-banner\n"
    "InterstitialAdUnit = vantrel-house-interstitial\n"
    "RewardedVideoAdUnit = vantrel-house-rewarded\n";

TEST(ProductSettings, ReadsTheNamesAndKeepsTheOthers) {
  const ProductSettingsResult result = ParseProductSettings(kValid);
  ASSERT_TRUE(result.settings) << result.error;
  EXPECT_EQ(result.settings->password, "P4ssphr4se-Demo!");
  EXPECT_EQ(result.settings->SaltKey, "S4lt-Value-2026x");
  // The spaces around the name and the value are gone.
  EXPECT_EQ(result.settings->VIKey, "IV-Text-16chars!");
  EXPECT_EQ(result.settings->TimeAttackLeaderboard, "CgkI0000000000EAIQAQ");
  EXPECT_EQ(result.settings->LimitedTurnsLeaderboard, "CgkI0000000000EAIQAg");
  EXPECT_EQ(result.settings->AdApplicationId, "vantrel-house-app");
  EXPECT_EQ(result.settings->BannerAdUnit, "vantrel-house-banner");
  EXPECT_EQ(result.settings->InterstitialAdUnit, "vantrel-house-interstitial");
  EXPECT_EQ(result.settings->RewardedVideoAdUnit, "vantrel-house-rewarded");
  EXPECT_EQ(result.settings->AdLoadDelay, 1.0);  // not given: the defaults
  EXPECT_EQ(result.settings->AdFillRate, 1.0);
  // A name the parser does not know is no error; its value stays available through Get.
  EXPECT_EQ(result.settings->Get("extra.note"), "kept");
  EXPECT_EQ(result.settings->Get("absent"), std::nullopt);
}

TEST(ProductSettings, ValuesMayHoldHashAndEqualsSigns) {
  // Only the first equals sign divides name from value, and a hash sign inside a value starts no
  // comment. The two leaderboard lines end in a carriage return and a newline, and the check for
  // "b" shows that the carriage return is not kept.
  const ProductSettingsResult result = ParseProductSettings(
      "password = #ash=in-value#12\nSaltKey = S4lt-Value-2026x\nVIKey = IV-Text-16chars!\n"
      "TimeAttackLeaderboard = a\r\nLimitedTurnsLeaderboard = b\r\n" +
      kAds);
  ASSERT_TRUE(result.settings) << result.error;
  EXPECT_EQ(result.settings->password, "#ash=in-value#12");
  EXPECT_EQ(result.settings->LimitedTurnsLeaderboard, "b");
}

TEST(ProductSettings, TheHouseAdvertisementsMayBeTunedWithinTheirRanges) {
  // The rows include both ends of the fill rate, 0 and 1, and delays from 0 to 3600. The row
  // without a delay expects the default of 1.0, and ".5" shows that the leading zero may be left
  // out.
  const struct {
    std::string lines;
    double delay;
    double fill;
  } cases[] = {{"AdLoadDelay = 0\nAdFillRate = 0\n", 0.0, 0.0},
               {"AdLoadDelay = 2.5\nAdFillRate = 0.25\n", 2.5, 0.25},
               {"AdFillRate = 1\n", 1.0, 1.0},
               {"AdLoadDelay = 3600\nAdFillRate = .5\n", 3600.0, 0.5}};
  for (const auto& c : cases) {
    // The base text gives neither number, so the added lines do not count as a name given twice.
    const ProductSettingsResult result = ParseProductSettings(kValid + c.lines);
    ASSERT_TRUE(result.settings) << result.error;
    // Exact comparison works here because values such as 2.5 and 0.25 have exact binary forms.
    EXPECT_EQ(result.settings->AdLoadDelay, c.delay) << c.lines;
    EXPECT_EQ(result.settings->AdFillRate, c.fill) << c.lines;
  }
}

TEST(ProductSettings, MissingOrMalformedSettingsAreClearErrors) {
  // Returns the valid text without the lines that contain the name. It relies on the last line
  // ending in a newline: otherwise find would return npos, end + 1 would wrap to 0 and the loop
  // would start over without end.
  const auto without = [](const std::string& name) {
    std::string text;
    std::size_t start = 0;
    while (start < kValid.size()) {
      const std::size_t end = kValid.find('\n', start);
      const std::string line = kValid.substr(start, end - start + 1);
      if (line.find(name) == std::string::npos) text += line;
      start = end + 1;
    }
    return text;
  };
  // Each row pairs a faulty text with words its error must contain. 1e3 would lie within the range
  // of the delay, so it is the notation that is refused, and a delay given without a value is an
  // error, not a request for the default. The replaced passwords stand before a text without its
  // own password line, or the error would be about a name given twice. They have 5 characters, 17
  // characters, and 16 bytes of which two form one non-ASCII letter.
  const struct {
    std::string text;
    std::string mentions;
  } cases[] = {
      {"", "password"},
      {without("password"), "password"},
      {without("SaltKey"), "SaltKey"},
      {without("VIKey"), "VIKey"},
      {without("TimeAttackLeaderboard"), "TimeAttackLeaderboard"},
      {without("LimitedTurnsLeaderboard"), "LimitedTurnsLeaderboard"},
      {without("AdApplicationId"), "AdApplicationId"},
      {without("BannerAdUnit"), "BannerAdUnit"},
      {without("InterstitialAdUnit"), "InterstitialAdUnit"},
      {without("RewardedVideoAdUnit"), "RewardedVideoAdUnit"},
      {kValid + "AdFillRate = 1.5\n", "AdFillRate` must be a number from 0 to 1"},
      {kValid + "AdFillRate = -0.1\n", "AdFillRate"},
      {kValid + "AdFillRate = half\n", "not `half`"},
      {kValid + "AdLoadDelay = 1e3\n", "AdLoadDelay"},
      {kValid + "AdLoadDelay = 4000\n", "AdLoadDelay"},
      {kValid + "AdLoadDelay = 1.2.3\n", "AdLoadDelay"},
      {kValid + "AdLoadDelay =\n", "AdLoadDelay"},
      {kValid + "password = P4ssphr4se-Demo!\n", "twice"},
      {kValid + "just words\n", "line 13"},
      {kValid + "bad name! = 1\n", "bad name!"},
      {kValid + " = 1\n", "without a name"},
      {"password = short\n" + without("password"), "16 printable"},
      {"password = P4ssphr4se-Demo!!\n" + without("password"), "16 printable"},
      {"password = P4ssphr4se-D\xc3\xa9mo\n" + without("password"), "16 printable"},
      {"password =\n" + without("password"), "password"},
  };
  for (const auto& c : cases) {
    const ProductSettingsResult result = ParseProductSettings(c.text);
    EXPECT_FALSE(result.settings) << c.text;
    EXPECT_NE(result.error.find(c.mentions), std::string::npos) << result.error;
  }
}

TEST(ProductSettings, TheCipherUseNeedsOnlyTheCipherSettingsInTheirRanges) {
  // Only the three cipher settings are given. The same text passes for the cipher use and fails
  // for the default one, which also asks for the leaderboards and the advertising names.
  const std::string cipher =
      "password = P4ssphr4se-Demo!\nSaltKey = S4lt-Value-2026x\nVIKey = IV-Text-16chars!\n";
  ProductSettingsResult result = ParseProductSettings(cipher, ProductSettingsUse::Cipher);
  ASSERT_TRUE(result.settings) << result.error;
  EXPECT_EQ(result.settings->VIKey, "IV-Text-16chars!");
  EXPECT_FALSE(ParseProductSettings(cipher).settings);  // the game needs them all

  // The narrower use drops the need for the other settings, not the checks: an advertising number
  // that is given must still be in its range.
  const struct {
    std::string text;
    std::string mentions;
  } refused[] = {
      {"SaltKey = S4lt-Value-2026x\nVIKey = IV-Text-16chars!\n", "password"},
      {"password = short\nSaltKey = S4lt-Value-2026x\nVIKey = IV-Text-16chars!\n", "16 printable"},
      {cipher + "AdFillRate = 1.5\n", "AdFillRate"},
      {cipher + "AdLoadDelay = soon\n", "AdLoadDelay"},
  };
  for (const auto& c : refused) {
    result = ParseProductSettings(c.text, ProductSettingsUse::Cipher);
    EXPECT_FALSE(result.settings) << c.text;
    EXPECT_NE(result.error.find(c.mentions), std::string::npos) << result.error;
  }
}

class ProductSettingsFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // These two folders stand in for the folder of the executable and that of the installed data.
    fs::create_directories(dir_ / "bin");
    fs::create_directories(dir_ / "share");
  }

  fs::path Write(const fs::path& path, const std::string& text) {
    // The stream is a temporary that closes at the end of this statement, so the text is in the
    // file before the path is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  // The password must have exactly 16 printable characters, which is why "from-executable!"
  // carries an exclamation mark. It tells the files apart once they are loaded.
  static std::string WithPassword(const std::string& password) {
    return "password = " + password +
           "\nSaltKey = S4lt-Value-2026x\nVIKey = IV-Text-16chars!\n"
           "TimeAttackLeaderboard = a\nLimitedTurnsLeaderboard = b\n" +
           kAds;
  }

  testing::TempDataDir temp_;
  const fs::path dir_ = temp_.path();
};

TEST_F(ProductSettingsFiles, StrongerPlacesWin) {
  const fs::path cli = Write(dir_ / "cli.conf", WithPassword("from-commandline"));
  const fs::path env = Write(dir_ / "env.conf", WithPassword("from-environment"));
  Write(dir_ / "bin" / "vantrel.conf", WithPassword("from-executable!"));
  Write(dir_ / "share" / "vantrel.conf", WithPassword("from-install-dir"));

  // At first all four places hold a valid file. Each pass below checks the strongest one left and
  // then takes it away.
  ProductSettingsLookup lookup{cli, env, dir_ / "bin", dir_ / "share"};
  const struct {
    const char* expected;
    fs::path source;
  } steps[] = {{"from-commandline", cli},
               {"from-environment", env},
               {"from-executable!", dir_ / "bin" / "vantrel.conf"},
               {"from-install-dir", dir_ / "share" / "vantrel.conf"}};
  for (const auto& step : steps) {
    const ProductSettingsResult result = FindProductSettings(lookup);
    ASSERT_TRUE(result.settings) << result.error;
    EXPECT_EQ(result.settings->password, step.expected);
    EXPECT_EQ(result.source, step.source);
    // Take the strongest place away for the next step.
    if (lookup.commandLineFile) {
      lookup.commandLineFile.reset();
    } else if (lookup.environmentFile) {
      lookup.environmentFile.reset();
    } else {
      // This branch runs after the third and the fourth step. The second time the file is already
      // gone, which fs::remove reports by returning false, not as an error.
      fs::remove(dir_ / "bin" / "vantrel.conf");
    }
  }
}

TEST_F(ProductSettingsFiles, NamedFileThatIsMissingIsAnErrorNotAFallback) {
  // A valid file waits in the weaker place, so a silent fallback would succeed and fail the test.
  Write(dir_ / "bin" / "vantrel.conf", WithPassword("from-executable!"));
  for (const bool fromCommandLine : {true, false}) {
    ProductSettingsLookup lookup;
    (fromCommandLine ? lookup.commandLineFile : lookup.environmentFile) = dir_ / "missing.conf";
    lookup.executableDir = dir_ / "bin";
    const ProductSettingsResult result = FindProductSettings(lookup);
    EXPECT_FALSE(result.settings);
    EXPECT_NE(result.error.find("missing.conf"), std::string::npos) << result.error;
  }
}

TEST_F(ProductSettingsFiles, WhatIsNoSettingsFileIsRefusedUnread) {
  // A folder, or a device that never ends, must neither hang the start nor pass for a file
  // that lacks its settings.
  for (const fs::path& named : {dir_ / "share", fs::path("/dev/zero")}) {
    const ProductSettingsResult result = LoadProductSettingsFile(named);
    EXPECT_FALSE(result.settings);
    EXPECT_NE(result.error.find("cannot read the settings file " + named.string()),
              std::string::npos)
        << result.error;
  }
}

TEST_F(ProductSettingsFiles, FifoIsRefusedWithoutWaitingForAWriter) {
  // Opening a FIFO for reading normally blocks until a writer opens it, and here none does. The
  // FIFO bears the usual name of a settings file, so only its type can tell it apart.
  const testing::WaitingFifo fifo(dir_ / "vantrel.conf");
  ASSERT_TRUE(fifo.made());
  ProductSettingsLookup lookup;
  lookup.commandLineFile = fifo.path();
  ProductSettingsResult result;
  // The search runs through Finishes, so that a search that hangs fails this assertion. The result
  // is declared outside because the lambda fills it in by reference.
  ASSERT_TRUE(fifo.Finishes([&] { result = FindProductSettings(lookup); }));
  EXPECT_FALSE(result.settings);
  EXPECT_EQ(result.error, "cannot read the settings file " + fifo.path().string() +
                              ": not a regular file (a FIFO)");
}

TEST_F(ProductSettingsFiles, NoFileAnywhereNamesThePlacesLookedAt) {
  // Both folders exist but are empty, and no file is named. The message must list both full paths
  // and the option that names a file.
  const ProductSettingsResult result =
      FindProductSettings({std::nullopt, std::nullopt, dir_ / "bin", dir_ / "share"});
  EXPECT_FALSE(result.settings);
  EXPECT_NE(result.error.find((dir_ / "bin" / "vantrel.conf").string()), std::string::npos);
  EXPECT_NE(result.error.find((dir_ / "share" / "vantrel.conf").string()), std::string::npos);
  EXPECT_NE(result.error.find("--settings"), std::string::npos);
}

TEST_F(ProductSettingsFiles, MalformedFileErrorNamesTheFile) {
  const fs::path file = Write(dir_ / "bad.conf", "password = short\n");
  const ProductSettingsResult result = LoadProductSettingsFile(file);
  EXPECT_FALSE(result.settings);
  // The parser sees only text, so the file name has to be added to the message when a file is
  // loaded.
  EXPECT_NE(result.error.find(file.string()), std::string::npos);
}

TEST_F(ProductSettingsFiles, ProcessLookupTakesTheEnvironmentAndTheExecutableFolder) {
  ::setenv("VANTREL_SETTINGS", "/somewhere/vantrel.conf", 1);
  const ProductSettingsLookup lookup = ProductSettingsLookupForProcess(fs::path("/cli.conf"));
  ::unsetenv("VANTREL_SETTINGS");
  EXPECT_EQ(lookup.commandLineFile, fs::path("/cli.conf"));
  EXPECT_EQ(lookup.environmentFile, fs::path("/somewhere/vantrel.conf"));
  // On Linux this link leads to the running program, here the test itself, so the expected folder
  // is right wherever the tests were built.
  EXPECT_EQ(lookup.executableDir, fs::read_symlink("/proc/self/exe").parent_path());
  EXPECT_EQ(lookup.installDataDir, InstallDataDirBeside(lookup.executableDir));
  // The variable has been removed by now, and its absence must give no value instead of an empty
  // path, which would count as a named file.
  EXPECT_EQ(ProductSettingsLookupForProcess(std::nullopt).environmentFile, std::nullopt);
}

TEST(InstallDataDir, LiesUnderThePrefixOfTheProgramWhereverItIsInstalled) {
  // The second prefix is a staging folder, so a data folder fixed to one absolute path would fail
  // for at least one of the two.
  for (const fs::path& prefix : {fs::path("/usr"), fs::path("/tmp/stage/opt/vantrel")}) {
    const fs::path dataDir = InstallDataDirBeside(prefix / "bin");
    // Equal to its normal form, the path holds no leftover step such as "bin/..".
    EXPECT_EQ(dataDir, dataDir.lexically_normal());
    EXPECT_EQ(dataDir.filename(), "vantrel");
    const fs::path inPrefix = dataDir.lexically_relative(prefix);
    EXPECT_FALSE(inPrefix.empty()) << dataDir;
    // A relative path that begins with ".." leads out of the prefix. From /usr, a folder
    // /usr/share/vantrel would give "share/vantrel", while /opt/vantrel would give
    // "../opt/vantrel" and fail.
    EXPECT_NE(*inPrefix.begin(), "..") << dataDir;
  }
}

}  // namespace
}  // namespace vantrel
