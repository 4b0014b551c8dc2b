/*
 * Runs the built save inspector as a child process and checks its exit status, its two output
 * streams and what it leaves on disk. A test usually prepares a data folder through Preferences
 * and Storage in its own process, then starts the tool with Inspect, which adds the folder and
 * settings options, or with Spawn, which takes the full command line. The tool sees the prepared
 * values only once they are saved to the file. Both processes must use the same cipher settings,
 * which SetUp writes to a settings file for the child and WritePreferences passes to Storage
 * directly.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "persistence/cloud_copy.h"
#include "persistence/storage.h"
#include "platform/files/folder_lock.h"
#include "platform/files/waiting_fifo.h"
#include "platform/prefs/preferences.h"
#include "platform/services/temp_data_dir.h"

// POSIX leaves this declaration to the program. Spawn hands it to the child, so a variable set or
// unset in a test reaches the tool.
extern char** environ;

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// These three go both into the settings file and into Storage::Init. The enciphered texts in the
// fixtures and tests were made under them too, so changing one makes the expected numbers below
// wrong.
constexpr const char* kPassword = "P4ssphr4se-Demo!";
constexpr const char* kSalt = "S4lt-Value-2026x";
constexpr const char* kIv = "IV-Text-16chars!";

// A file that cannot be opened reads as empty text.
std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

Bytes ReadBytes(const fs::path& file) {
  const std::string text = ReadText(file);
  return Bytes(text.begin(), text.end());
}

// The environment variable wins over the folder compiled in, so the tests can run against a source
// tree in another place.
fs::path Fixture(const std::string& name) {
  const char* root = std::getenv("VANTREL_SOURCE_DIR");
  return fs::path(root ? root : VANTREL_TEST_SOURCE_DIR) / "tests" / "fixtures" / "cloud-copy" /
         name;
}

// An exit code of -1 means the child was never started.
struct ToolRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Collects paths at every depth but no contents, so tests that must prove a file unchanged compare
// its text as well. A set makes the comparison independent of the order in which the folder is
// read.
std::set<fs::path> Listing(const fs::path& dir) {
  std::set<fs::path> names;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) names.insert(entry.path());
  return names;
}

// Gives each test its own paths under `home`. The data folder is only named, not made: a test
// creates it, lets a writing command do so, or leaves it absent to see how the tool reacts.
class SaveToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dataDir = home.path() / "data";
    settingsFile = home.path() / "vantrel.conf";
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before a child reads it.
    std::ofstream(settingsFile) << "# example settings\n"
                                << "password = " << kPassword << "\n"
                                << "SaltKey = " << kSalt << "\n"
                                << "VIKey = " << kIv << "\n"
                                << "TimeAttackLeaderboard = CgkIabcdefghEAIQAQ\n"
                                << "LimitedTurnsLeaderboard = CgkIabcdefghEAIQAg\n"
                                << "AdApplicationId = vantrel-test-app\n"
                                << "BannerAdUnit = vantrel-test-banner\n"
                                << "InterstitialAdUnit = vantrel-test-interstitial\n"
                                << "RewardedVideoAdUnit = vantrel-test-rewarded\n";
  }

  // Runs the inspector with the test's data folder and settings before `args`.
  ToolRun Inspect(const std::vector<std::string>& args, bool withFolders = true) {
    // Without folders the tool gets `args` alone, for runs that should end before any folder is
    // looked up.
    std::vector<std::string> all = {VANTREL_SAVE_BINARY};
    if (withFolders)
      all.insert(all.end(), {"--data-dir", dataDir.string(), "--settings", settingsFile.string()});
    all.insert(all.end(), args.begin(), args.end());
    return Spawn(all);
  }

  // `stdoutDevice`, when given, takes the standard output instead of a file that is read back.
  ToolRun Spawn(const std::vector<std::string>& args, const char* stdoutDevice = nullptr) {
    // Both files lie beside the data folder, not in it, so they never show up in a Listing of it.
    // They are removed after each run.
    const fs::path outFile = home.path() / "stdout.txt";
    const fs::path errFile = home.path() / "stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (stdoutDevice != nullptr) {
      // There is no O_CREAT here: the device must already exist.
      posix_spawn_file_actions_addopen(&actions, 1, stdoutDevice, O_WRONLY, 0);
    } else {
      posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                       0600);
    }
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    std::vector<char*> argv;
    // posix_spawn takes non-const pointers. They point into `args`, which outlives the call.
    for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    // The argument list must end with a null pointer.
    argv.push_back(nullptr);
    ToolRun run;
    pid_t pid = 0;
    // argv[0] is used as a path, with no search through PATH. If the start fails, the exit code
    // stays -1, which no test expects.
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
      int status = 0;
      // The wait has to come before the files are read, or the output could still be incomplete.
      waitpid(pid, &status, 0);
      // A child ended by a signal gets 128 plus its number, as shells report it: signal 11 gives
      // 139, which cannot pass for the tool's own 0, 1 or 2.
      run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    if (stdoutDevice == nullptr) {
      run.out = ReadText(outFile);
      fs::remove(outFile);
    }
    run.err = ReadText(errFile);
    fs::remove(errFile);
    return run;
  }

  // Writes the game's preferences as the game would, under the example settings.
  template <typename Fill>
  void WritePreferences(Fill fill) {
    // What is already stored is loaded before `fill` runs, so a second call in a test changes
    // single values and keeps the rest.
    Preferences preferences(dataDir / "preferences.txt");
    preferences.Load();
    // Init must come before `fill`: the SetSafeInt calls made there name no store and rely on the
    // one given here. A failed ASSERT leaves only this function, not the test that called it.
    ASSERT_TRUE(Storage::Init(preferences, kPassword, kSalt, kIv).ok);
    fill(preferences);
    ASSERT_TRUE(preferences.Save().ok);
  }

  // Checks the form of a failure that is not bad usage: status 1, nothing on standard output, and
  // a single line on standard error that begins with the program's name.
  static void ExpectOneErrorLine(const ToolRun& run) {
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
    // Must stop here on empty text: find would give npos, and size() - 1 would wrap round to the
    // same value, so the next check would pass.
    ASSERT_FALSE(run.err.empty());
    // The first line break must be the last character, which proves both that there is just one
    // line and that it is ended.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    // rfind from position 0 can only match at the start, so this is a test for the prefix.
    EXPECT_EQ(run.err.rfind("vantrel-save: ", 0), 0u) << run.err;
  }

  testing::TempDataDir home;
  fs::path dataDir;
  fs::path settingsFile;
};

// Each case is turned down while the command line is read, so no settings or data folder is needed
// and Inspect adds none.
TEST_F(SaveToolTest, BadUsageExitsWithTwo) {
  // The cases cover no command, an unknown one, too many and too few operands, an unknown option,
  // an option without its value and one given twice.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"inspect"},
      {"show", "extra"},
      {"dump-cloud"},
      {"import-cloud", "a", "b"},
      {"--verbose", "show"},
      {"show", "--data-dir"},
      {"--data-dir", "x", "--data-dir", "y", "show"},
  };
  for (const auto& args : cases) {
    const ToolRun run = Inspect(args, false);
    EXPECT_EQ(run.exitCode, 2) << ::testing::PrintToString(args);
    EXPECT_NE(run.err.find("usage: vantrel-save"), std::string::npos);
  }
}

// The data folder does not exist here either, but the tool looks for its settings first and stops
// there.
TEST_F(SaveToolTest, MissingSettingsFileIsOneClearError) {
  const ToolRun run = Spawn({VANTREL_SAVE_BINARY, "--data-dir", dataDir.string(), "--settings",
                             (home.path() / "absent.conf").string(), "show"});
  ExpectOneErrorLine(run);
}

TEST_F(SaveToolTest, ShowOnANewInstallGivesDefaults) {
  // The folder must exist, since show does not make one; it is the preferences file that is
  // absent.
  fs::create_directories(dataDir);
  const ToolRun run = Inspect({"show"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(
      run.out,
      R"({"balance":0,"bombLeft":0,"overtimeLeft":0,"regenLeft":0,"wrongMoveLeft":0,"adRemove":0,"muted":0,"achievements":{"first-game":null,"score-5000":null,"score-20000":null,"combo-4":null,"clean-limited-turns":null,"all-power-ups":null,"dead-board-escape":null,"tutorial":null},"unreadable":[]})"
      "\n");
  // Showing must leave no trace: no preferences file, no settings and no temporary file.
  EXPECT_TRUE(fs::is_empty(dataDir));
}

// A folder that is not there is most likely a typing error: zeros would pass for a real save.
TEST_F(SaveToolTest, ShowAndExportOfAFolderThatIsNotThereAreErrors) {
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"show"}, {"export-cloud", (home.path() / "copy.bin").string()}}) {
    const ToolRun run = Inspect(args);
    ExpectOneErrorLine(run);
    // The error has to name the folder, so that a mistyped path can be seen.
    EXPECT_NE(run.err.find(dataDir.string()), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(dataDir));
  }
  // The folder is checked before the export begins, so no copy is written.
  EXPECT_FALSE(fs::exists(home.path() / "copy.bin"));
}

// Help that was asked for goes to standard output with status 0, while the same text after bad
// usage goes to standard error with status 2.
TEST_F(SaveToolTest, HelpPrintsTheUsage) {
  for (const char* help : {"--help", "-h"}) {
    const ToolRun run = Inspect({help}, false);
    EXPECT_EQ(run.exitCode, 0) << help << ": " << run.err;
    EXPECT_EQ(run.out.rfind("usage: vantrel-save", 0), 0u) << run.out;
    EXPECT_NE(run.out.find("set KEY VALUE"), std::string::npos) << run.out;
    EXPECT_TRUE(run.err.empty()) << run.err;
  }
}

// The joined form of a value and "--" before the operands read as the spaced form does.
TEST_F(SaveToolTest, TakesJoinedValuesAndOperandsAfterTheOptionsEnd) {
  WritePreferences([](Preferences&) { Storage::SetSafeInt("balance", 4535); });
  // After "--" the -7 can only be an operand, though it begins like an option.
  const ToolRun set = Spawn({VANTREL_SAVE_BINARY, "--data-dir=" + dataDir.string(),
                             "--settings=" + settingsFile.string(), "--", "set", "balance", "-7"});
  EXPECT_EQ(set.exitCode, 0) << set.err;
  EXPECT_EQ(set.out, "balance: 4535 -> -7\n");
  // The comma belongs to the search text: without it -70 would match as well.
  EXPECT_NE(Inspect({"show"}).out.find(R"("balance":-7,)"), std::string::npos);
}

// Built beside the game, it reads the settings the game reads, without being told.
TEST_F(SaveToolTest, FindsTheSettingsTheGameFinds) {
  fs::create_directories(dataDir);
  ::unsetenv("VANTREL_SETTINGS");
  // No --settings is given, and the variable that could name a file was removed above, so the tool
  // has to find the settings by itself.
  const ToolRun run = Spawn({VANTREL_SAVE_BINARY, "--data-dir", dataDir.string(), "show"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
}

// The tool deciphers and nothing more: the cipher settings are all it asks for, with the
// checks the game makes of them.
TEST_F(SaveToolTest, NeedsOnlyTheCipherSettings) {
  fs::create_directories(dataDir);
  const std::string cipher =
      std::string("password = ") + kPassword + "\nSaltKey = " + kSalt + "\nVIKey = " + kIv + "\n";
  // Replaces the file from SetUp, leaving out the leaderboard and advertising entries.
  std::ofstream(settingsFile, std::ios::trunc) << cipher;
  ToolRun run = Inspect({"show"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(run.err.empty()) << run.err;

  // The first text has a password that is refused. The second has a good cipher but adds an
  // advertising entry with a refused value, which must fail although the tool has no use for that
  // entry.
  for (const std::string& text :
       {std::string("password = short\nSaltKey = ") + kSalt + "\nVIKey = " + kIv + "\n",
        cipher + "AdFillRate = 2\n"}) {
    std::ofstream(settingsFile, std::ios::trunc) << text;
    ExpectOneErrorLine(Inspect({"show"}));
  }
}

TEST_F(SaveToolTest, ShowPrintsWhatTheGameWouldLoad) {
  WritePreferences([](Preferences& preferences) {
    Storage::SetSafeInt("balance", 20);
    Storage::SetSafeInt("bombLeft", -3);
    // A stored 0 must not count as unreadable. The tool reads each value with default 0 and then
    // 1: a real 0 comes back as 0 both times, while a text that gives no number comes back as the
    // default.
    Storage::SetSafeInt("wrongMoveLeft", 0);
    Storage::SetSafeInt("adRemove", 1);
    // Written past the cipher: the text is there but gives no number, so it is shown as 0 and also
    // named under "unreadable".
    preferences.SetString("overtimeLeft", "not a cipher text");
    preferences.SetString("regenLeft", "qERicEU5VZE2tHCale6DRA==");  // deciphers, but to letters
    // Put among the save data, where an older game kept it; show must still find it.
    preferences.SetInt("muted", 1);
  });
  const ToolRun run = Inspect({"show"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(
      run.out,
      R"({"balance":20,"bombLeft":-3,"overtimeLeft":0,"regenLeft":0,"wrongMoveLeft":0,"adRemove":1,"muted":1,"achievements":{"first-game":null,"score-5000":null,"score-20000":null,"combo-4":null,"clean-limited-turns":null,"all-power-ups":null,"dead-board-escape":null,"tutorial":null},"unreadable":["overtimeLeft","regenLeft"]})"
      "\n");
}

TEST_F(SaveToolTest, DumpCloudListsPairsInFileOrder) {
  // The texts come out still enciphered, because dump-cloud only unpacks the file and returns
  // before the settings or folders are looked up.
  ToolRun run = Inspect({"dump-cloud", Fixture("a_five_keys_cipher.bin").string()});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(
      run.out,
      R"([["balance","Fzn9r/UsSEJp6+e8eaB/hw=="],["bombLeft","GYJvdiIwKgkxbVU7bGhJ6g=="],)"
      R"(["regenLeft","y9SITSWyqkvfVyDLcq5zHw=="],["overtimeLeft","KVJqweUIvK3QpP+6pIkoHw=="],)"
      R"(["wrongMoveLeft","p/i9A9occy9/d8/n9TDjkA=="]])"
      "\n");
  // A copy with no entries is valid and differs from a damaged one: an empty list and status 0.
  run = Inspect({"dump-cloud", Fixture("c_empty.bin").string()});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "[]\n");
}

TEST_F(SaveToolTest, OutputThatCannotBeWrittenIsAFailure) {
  fs::create_directories(dataDir);
  std::vector<std::string> args = {VANTREL_SAVE_BINARY, "--data-dir",          dataDir.string(),
                                   "--settings",        settingsFile.string(), "show"};
  // /dev/full takes the open but fails each write for want of space. Buffered output may only fail
  // when it is flushed, which is why the tool checks the flush as well.
  const ToolRun run = Spawn(args, "/dev/full");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "vantrel-save: cannot write the output\n");
}

TEST_F(SaveToolTest, DumpCloudRefusesWhatIsNoCloudCopy) {
  std::ofstream(home.path() / "noise.bin") << "definitely not a cloud copy";
  // The four are a copy cut short, a file of other content, a path with nothing there and a
  // folder.
  for (const fs::path& file : {Fixture("neg_truncated_half.bin"), home.path() / "noise.bin",
                               home.path() / "absent.bin", home.path()}) {
    ExpectOneErrorLine(Inspect({"dump-cloud", file.string()}));
  }
}

TEST_F(SaveToolTest, ExportWritesTheCopyACloudWriteWouldUpload) {
  WritePreferences([](Preferences& preferences) {
    // The texts are stored as they stand in the fixture, not enciphered anew, so the exported file
    // can be compared byte for byte.
    preferences.SetString("balance", "Fzn9r/UsSEJp6+e8eaB/hw==");
    preferences.SetString("bombLeft", "GYJvdiIwKgkxbVU7bGhJ6g==");
    preferences.SetString("regenLeft", "y9SITSWyqkvfVyDLcq5zHw==");
    preferences.SetString("overtimeLeft", "KVJqweUIvK3QpP+6pIkoHw==");
    preferences.SetString("wrongMoveLeft", "p/i9A9occy9/d8/n9TDjkA==");
    // A sixth value that must stay out of the copy: the fixture has five keys, so an exported
    // adRemove would break the comparison.
    Storage::SetSafeInt("adRemove", 1);
  });
  const fs::path out = home.path() / "copy.bin";
  const ToolRun run = Inspect({"export-cloud", out.string()});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(ReadBytes(out), ReadBytes(Fixture("a_five_keys_cipher.bin")));
}

TEST_F(SaveToolTest, ExportToAPlaceThatCannotBeWrittenFails) {
  // The data folder exists, so the failure can only come from the target, whose parent folders are
  // not made by the export.
  fs::create_directories(dataDir);
  ExpectOneErrorLine(
      Inspect({"export-cloud", (home.path() / "no" / "such" / "copy.bin").string()}));
}

TEST_F(SaveToolTest, ImportRestoresAndSaves) {
  // balance is in the copy and must change from 500 to 20. adRemove and muted are not among its
  // keys and must keep their 1.
  WritePreferences([](Preferences& preferences) {
    Storage::SetSafeInt("balance", 500);
    Storage::SetSafeInt("adRemove", 1);
    preferences.SetInt("muted", 1);
  });
  const ToolRun run = Inspect({"import-cloud", Fixture("a_five_keys_cipher.bin").string()});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(
      Inspect({"show"}).out,
      R"({"balance":20,"bombLeft":2,"overtimeLeft":1,"regenLeft":0,"wrongMoveLeft":3,"adRemove":1,"muted":1,"achievements":{"first-game":null,"score-5000":null,"score-20000":null,"combo-4":null,"clean-limited-turns":null,"all-power-ups":null,"dead-board-escape":null,"tutorial":null},"unreadable":[]})"
      "\n");
}

// Texts restored from a cloud copy that lacked them are empty: they read as 0, they are not
// damage.
// Achievements are plain dates; one that holds no date (a number that is no day, a text) reads
// as locked and is named, and a key of no achievement of the game is left out.
TEST_F(SaveToolTest, ShowListsTheAchievementsWithTheirDates) {
  WritePreferences([](Preferences& preferences) {
    // The number is the date written as year, month and day: 20270102 is shown as "2027-01-02".
    preferences.SetInt("achievement.first-game", 20270102);
    // Zero means locked; it must not be named as unreadable.
    preferences.SetInt("achievement.combo-4", 0);
    // Month 13 and day 45 make this no date, so the entry reads as locked and is named.
    preferences.SetInt("achievement.score-5000", 20271345);
    preferences.SetString("achievement.tutorial", "yesterday");
    // show goes through the game's own list of achievements, not through the stored keys, so this
    // entry never appears.
    preferences.SetInt("achievement.unknown-one", 20270101);
  });
  const ToolRun run = Inspect({"show"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(
      run.out,
      R"({"balance":0,"bombLeft":0,"overtimeLeft":0,"regenLeft":0,"wrongMoveLeft":0,"adRemove":0,"muted":0,)"
      R"("achievements":{"first-game":"2027-01-02","score-5000":null,"score-20000":null,"combo-4":null,"clean-limited-turns":null,"all-power-ups":null,"dead-board-escape":null,"tutorial":null},)"
      R"("unreadable":["achievement.score-5000","achievement.tutorial"]})"
      "\n");
}

TEST_F(SaveToolTest, ShowListsOnlyWhatFailsToDecipher) {
  WritePreferences([](Preferences& preferences) {
    // An empty text and a text that gives no number both read as 0, but only the second, bombLeft,
    // may be listed.
    preferences.SetString("balance", "");
    preferences.SetString("bombLeft", "@@@@");
    Storage::SetSafeInt("regenLeft", 4);
  });
  const ToolRun run = Inspect({"show"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(
      run.out,
      R"({"balance":0,"bombLeft":0,"overtimeLeft":0,"regenLeft":4,"wrongMoveLeft":0,"adRemove":0,"muted":0,"achievements":{"first-game":null,"score-5000":null,"score-20000":null,"combo-4":null,"clean-limited-turns":null,"all-power-ups":null,"dead-board-escape":null,"tutorial":null},"unreadable":["bombLeft"]})"
      "\n");
}

TEST_F(SaveToolTest, SetChangesOneStoredIntegerAndSaysFromWhatToWhat) {
  WritePreferences([](Preferences& preferences) {
    Storage::SetSafeInt("balance", 4535);
    preferences.SetInt("muted", 1);
  });
  // The cases run in order on one folder, so each needs the saves before it to have worked. They
  // include a negative number, which must not be taken for an option, and 2147483647, the largest
  // 32-bit value.
  const struct {
    std::vector<std::string> args;
    std::string out;
  } cases[] = {
      {{"set", "balance", "20"}, "balance: 4535 -> 20\n"},
      {{"set", "bombLeft", "2"}, "bombLeft: 0 -> 2\n"},
      {{"set", "overtimeLeft", "-1"}, "overtimeLeft: 0 -> -1\n"},
      {{"set", "regenLeft", "2147483647"}, "regenLeft: 0 -> 2147483647\n"},
      {{"set", "wrongMoveLeft", "3"}, "wrongMoveLeft: 0 -> 3\n"},
      {{"set", "adRemove", "1"}, "adRemove: 0 -> 1\n"},
      {{"set", "muted", "0"}, "muted: 1 -> 0\n"},
  };
  for (const auto& c : cases) {
    const ToolRun run = Inspect(c.args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, c.out);
  }
  // One look at the end proves that each change was saved and that none undid another.
  EXPECT_EQ(
      Inspect({"show"}).out,
      R"({"balance":20,"bombLeft":2,"overtimeLeft":-1,"regenLeft":2147483647,"wrongMoveLeft":3,"adRemove":1,"muted":0,"achievements":{"first-game":null,"score-5000":null,"score-20000":null,"combo-4":null,"clean-limited-turns":null,"all-power-ups":null,"dead-board-escape":null,"tutorial":null},"unreadable":[]})"
      "\n");
}

// "muted" lives in the player's settings: beside the save data in a named folder, else in the
// config folder, found as the game finds it; an older game's value among the save data counts.
TEST_F(SaveToolTest, MutedIsKeptWithThePlayersSettings) {
  WritePreferences([](Preferences& preferences) {
    Storage::SetSafeInt("balance", 7);
    preferences.SetInt("muted", 1);
    preferences.SetInt("musicVolume", 30);
  });
  EXPECT_NE(Inspect({"show"}).out.find("\"muted\":1"), std::string::npos);
  // The old value 1 still lies among the save data, so "1 -> 0" shows that it is taken over before
  // the new one is stored.
  ASSERT_EQ(Inspect({"set", "muted", "0"}).out, "muted: 1 -> 0\n");
  Preferences settings(dataDir / "settings.txt");
  ASSERT_EQ(settings.Load().outcome, PreferencesLoadResult::Outcome::Loaded);
  // The default -1 tells an absent key from a stored 0.
  EXPECT_EQ(settings.GetInt("muted", -1), 0);
  // The volume was not part of the command; it moves along with muted because the old settings
  // move together.
  EXPECT_EQ(settings.GetInt("musicVolume", -1), 30);
  EXPECT_NE(Inspect({"show"}).out.find("\"balance\":7,"), std::string::npos);

  const fs::path user = home.path() / "user";
  // With these gone and no --data-dir, the child has only HOME to derive its folders from.
  for (const char* name :
       {"VANTREL_DATA_DIR", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME"}) {
    ::unsetenv(name);
  }
  const char* oldHome = std::getenv("HOME");
  // Copied because setenv may invalidate the pointer that getenv returned.
  const std::string keptHome = oldHome != nullptr ? oldHome : "";
  ::setenv("HOME", user.c_str(), 1);
  const ToolRun set =
      Spawn({VANTREL_SAVE_BINARY, "--settings", settingsFile.string(), "set", "muted", "1"});
  const ToolRun shown = Spawn({VANTREL_SAVE_BINARY, "--settings", settingsFile.string(), "show"});
  // HOME is put back before the results are checked. The ASSERTs of this test come before it is
  // changed, so an early return cannot leave it pointing at the test's folder.
  if (oldHome != nullptr) {
    ::setenv("HOME", keptHome.c_str(), 1);
  } else {
    ::unsetenv("HOME");
  }
  EXPECT_EQ(set.exitCode, 0) << set.err;
  EXPECT_NE(shown.out.find("\"muted\":1"), std::string::npos) << shown.out << shown.err;
  // Without a named folder the settings belong under the config folder; the next check makes sure
  // that they did not land beside the save data.
  EXPECT_TRUE(fs::exists(user / ".config" / "vantrel" / "settings.txt"));
  EXPECT_FALSE(fs::exists(user / ".local" / "share" / "vantrel" / "settings.txt"));
}

TEST_F(SaveToolTest, SetRefusesWhatIsNoStoredIntegerAndChangesNothing) {
  WritePreferences([](Preferences&) { Storage::SetSafeInt("balance", 4535); });
  const std::string before = ReadText(dataDir / "preferences.txt");
  // Among the cases, 2147483648 is one above the largest 32-bit value, "12x" and "1.5" leave
  // characters over after the digits, and --force belongs to import-cloud alone.
  const std::vector<std::vector<std::string>> cases = {
      {"set", "score", "1"},  {"set", "balanceChange", "0"},    {"set", "balance", "12x"},
      {"set", "balance", ""}, {"set", "balance", "2147483648"}, {"set", "balance", "1.5"},
      {"set", "balance"},     {"set", "balance", "1", "2"},     {"--force", "set", "balance", "1"},
  };
  for (const auto& args : cases) {
    const ToolRun run = Inspect(args);
    EXPECT_EQ(run.exitCode, 2) << ::testing::PrintToString(args);
    EXPECT_NE(run.err.find("usage: vantrel-save"), std::string::npos) << run.err;
  }
  // The values are checked while the command line is read, before the folder is opened, so the
  // file must be the same to the byte.
  EXPECT_EQ(ReadText(dataDir / "preferences.txt"), before);
}

// A folder a game holds is refused by everything that writes; what only reads goes on.
TEST_F(SaveToolTest, AFolderInUseIsNotWrittenButCanBeRead) {
  WritePreferences([](Preferences&) { Storage::SetSafeInt("balance", 4535); });
  const std::string before = ReadText(dataDir / "preferences.txt");
  // Taken before the lock, so the comparison below also proves that neither holding the folder nor
  // a refused command leaves a file in it.
  const auto listing = Listing(dataDir);
  // This process plays the running game; the tool, as another process, must find the folder taken.
  FolderLockResult game = FolderLock::Acquire(dataDir);
  ASSERT_TRUE(game.lock) << game.error;
  // --force only allows values to become 0; it must not get past the lock.
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"import-cloud", Fixture("a_five_keys_cipher.bin").string()},
           {"import-cloud", "--force", Fixture("c_empty.bin").string()},
           {"set", "balance", "1"}}) {
    const ToolRun run = Inspect(args);
    ExpectOneErrorLine(run);
    EXPECT_EQ(run.err, "vantrel-save: another Vantrel is using " + dataDir.string() + "\n");
  }
  EXPECT_EQ(ReadText(dataDir / "preferences.txt"), before);
  EXPECT_EQ(Listing(dataDir), listing);

  EXPECT_EQ(Inspect({"show"}).exitCode, 0);
  EXPECT_EQ(Inspect({"export-cloud", (home.path() / "copy.bin").string()}).exitCode, 0);
  EXPECT_EQ(Inspect({"dump-cloud", Fixture("a_five_keys_cipher.bin").string()}).exitCode, 0);
  // Once the lock is released the same kind of command succeeds, so the refusals above came from
  // the lock alone.
  game.lock.reset();
  EXPECT_EQ(Inspect({"set", "balance", "1"}).exitCode, 0);
}

// What a save killed half-way left behind goes when a command holds the folder to write.
TEST_F(SaveToolTest, WritingCommandsRemoveStaleTemporaryFiles) {
  WritePreferences([](Preferences&) { Storage::SetSafeInt("balance", 1); });
  // The name has the form of a temporary file of preferences.txt, which is what the tool looks for
  // when it clears up.
  const fs::path stale = dataDir / "preferences.txt.tmp-a1B2c3";
  std::ofstream(stale) << "half";
  EXPECT_EQ(Inspect({"show"}).exitCode, 0);
  EXPECT_TRUE(fs::exists(stale));  // only looking: the folder is not held
  EXPECT_EQ(Inspect({"set", "balance", "2"}).exitCode, 0);
  EXPECT_FALSE(fs::exists(stale));
  // Made again, since set has just removed it, to check import-cloud too.
  std::ofstream(stale) << "half";
  EXPECT_EQ(Inspect({"import-cloud", Fixture("a_five_keys_cipher.bin").string()}).exitCode, 0);
  EXPECT_FALSE(fs::exists(stale));
}

TEST_F(SaveToolTest, ImportIntoANewFolderMakesItPrivate) {
  // The data folder does not exist yet; a writing command makes it where show would fail.
  const ToolRun run = Inspect({"import-cloud", Fixture("a_five_keys_cipher.bin").string()});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  struct stat info {};
  ASSERT_EQ(::stat(dataDir.c_str(), &info), 0);
  // The mask leaves only the permission bits; 0700 gives access to the owner alone.
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

// A cloud copy as a test wants it, written to a file.
fs::path WriteCloudCopy(const fs::path& file, const StringMap& copy) {
  const auto bytes = Util::DictionaryToByteArray(copy);
  // The stream closes when the function returns, so the file is complete before a child is started
  // on it.
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes->data()),
            static_cast<std::streamsize>(bytes->size()));
  return file;
}

TEST_F(SaveToolTest, ImportSaysWhatEachValueWasAndBecomes) {
  WritePreferences([](Preferences& preferences) {
    Storage::SetSafeInt("balance", 500);
    // This value reads as unreadable before the import. It holds no number that could be lost, so
    // the copy's 0 replaces it without --force.
    preferences.SetString("regenLeft", "@@@@");
  });
  const ToolRun run = Inspect({"import-cloud", Fixture("a_five_keys_cipher.bin").string()});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // The lines follow the order of the cloud keys, which differs from that of show: regenLeft comes
  // before overtimeLeft.
  EXPECT_EQ(run.out,
            "balance: 500 -> 20\n"
            "bombLeft: 0 -> 2\n"
            "regenLeft: unreadable -> 0\n"
            "overtimeLeft: 0 -> 1\n"
            "wrongMoveLeft: 0 -> 3\n");
}

// A copy that lacks a value, or holds one this install cannot read, would zero it for good.
TEST_F(SaveToolTest, ImportRefusesToZeroAValueUnlessForced) {
  WritePreferences([](Preferences&) {
    Storage::SetSafeInt("balance", 4535);
    Storage::SetSafeInt("bombLeft", 2);
    Storage::SetSafeInt("regenLeft", 1);
  });
  const std::string before = ReadText(dataDir / "preferences.txt");
  const auto listing = Listing(dataDir);
  const std::string foreign = "qERicEU5VZE2tHCale6DRA==";  // deciphers, but to no number
  // The copy has no balance, and its regenLeft gives no number, so 4535 and 1 would both become 0.
  // Its bombLeft is a good 2 and gives no reason to refuse.
  const fs::path lacking =
      WriteCloudCopy(home.path() / "lacking.bin",
                     {{"bombLeft", "GYJvdiIwKgkxbVU7bGhJ6g=="}, {"regenLeft", foreign}});
  const ToolRun refused = Inspect({"import-cloud", lacking.string()});
  ExpectOneErrorLine(refused);
  // The refusal names each value that would be lost and the option that overrides it.
  for (const char* key : {"balance", "regenLeft", "--force"}) {
    EXPECT_NE(refused.err.find(key), std::string::npos) << refused.err;
  }
  // A key that keeps a value must not be named.
  EXPECT_EQ(refused.err.find("bombLeft"), std::string::npos) << refused.err;
  EXPECT_EQ(ReadText(dataDir / "preferences.txt"), before);
  EXPECT_EQ(Listing(dataDir), listing);

  // A real 0 in the copy is the player's, and is taken.
  const fs::path zeros =
      WriteCloudCopy(home.path() / "zeros.bin", {{"balance", "y9SITSWyqkvfVyDLcq5zHw=="},
                                                 {"bombLeft", "y9SITSWyqkvfVyDLcq5zHw=="},
                                                 {"regenLeft", "y9SITSWyqkvfVyDLcq5zHw=="},
                                                 {"overtimeLeft", ""},
                                                 {"wrongMoveLeft", ""}});
  // The stored values are still 4535, 2 and 1, as the refused import saved nothing. Each of them
  // now meets a readable 0 in the copy, so no --force is needed.
  EXPECT_EQ(Inspect({"import-cloud", zeros.string()}).exitCode, 0);
  // The import above set balance to 0; it needs a value again, or the forced run would have
  // nothing to lose.
  WritePreferences([](Preferences&) { Storage::SetSafeInt("balance", 4535); });

  const ToolRun forced = Inspect({"import-cloud", "--force", lacking.string()});
  EXPECT_EQ(forced.exitCode, 0) << forced.err;
  EXPECT_NE(forced.out.find("balance: 4535 -> 0\n"), std::string::npos) << forced.out;
  // bombLeft was 0 after the second import, so the 2 shows that a forced import still takes the
  // good values of the copy.
  EXPECT_NE(Inspect({"show"}).out.find(R"("balance":0,"bombLeft":2,)"), std::string::npos);
}

// Replacing a value this install cannot read keeps the file that holds it first.
TEST_F(SaveToolTest, ImportOverAnUndecipherableValueKeepsTheFileFirst) {
  WritePreferences([](Preferences& preferences) {
    preferences.SetString("balance", "qERicEU5VZE2tHCale6DRA==");
  });
  const std::string before = ReadText(dataDir / "preferences.txt");
  const ToolRun run = Inspect({"import-cloud", Fixture("a_five_keys_cipher.bin").string()});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("balance: unreadable -> 20\n"), std::string::npos) << run.out;
  // The rest of the kept file's name is not fixed, so it is found by its beginning.
  std::vector<fs::path> kept;
  for (const auto& entry : fs::directory_iterator(dataDir)) {
    if (entry.path().filename().string().starts_with("preferences.txt.undecipherable-"))
      kept.push_back(entry.path());
  }
  // Exactly one file is kept, although the import replaces several values.
  ASSERT_EQ(kept.size(), 1u);
  // It must hold the text from before the import, or the unreadable value would be lost after all.
  EXPECT_EQ(ReadText(kept[0]), before);
}

TEST_F(SaveToolTest, DamagedCloudCopyChangesNothing) {
  WritePreferences([](Preferences&) { Storage::SetSafeInt("balance", 500); });
  const fs::path preferencesFile = dataDir / "preferences.txt";
  const std::string before = ReadText(preferencesFile);
  const auto listing = Listing(dataDir);
  // The copy is read before the folder is held or anything is restored, so a damaged one cannot
  // leave half a change behind.
  ExpectOneErrorLine(Inspect({"import-cloud", Fixture("neg_truncated_half.bin").string()}));
  EXPECT_EQ(ReadText(preferencesFile), before);
  EXPECT_EQ(Listing(dataDir), listing);
}

TEST_F(SaveToolTest, WhatIsNoRegularFileIsRefusedWithoutWaiting) {
  WritePreferences([](Preferences&) { Storage::SetSafeInt("balance", 500); });
  const fs::path preferencesFile = dataDir / "preferences.txt";
  const std::string before = ReadText(preferencesFile);
  // A plain open of a FIFO for reading waits for a writer, so a tool that did not check the kind
  // of file would hang.
  const testing::WaitingFifo copy(home.path() / "copy.bin");
  ASSERT_TRUE(copy.made());
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"import-cloud", copy.path().string()}, {"dump-cloud", copy.path().string()}}) {
    ToolRun run;
    // Each run goes through Finishes, whose answer is asserted first; `run` is filled by the
    // lambda and is only looked at after that.
    ASSERT_TRUE(copy.Finishes([&] { run = Inspect(args); })) << args[0];
    ExpectOneErrorLine(run);
    EXPECT_NE(run.err.find(copy.path().string() + ": not a regular file (a FIFO)"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(ReadText(preferencesFile), before);
  }
}

TEST_F(SaveToolTest, FifoForPreferencesOrSettingsIsRefusedWithoutWaiting) {
  fs::create_directories(dataDir);
  // The FIFO stands first for the preferences, then for the settings file. In the first round the
  // good settings are passed, so that the tool gets as far as the preferences.
  for (const fs::path& place : {dataDir / "preferences.txt", home.path() / "fifo.conf"}) {
    const testing::WaitingFifo fifo(place);
    ASSERT_TRUE(fifo.made());
    std::vector<std::string> args = {
        VANTREL_SAVE_BINARY,
        "--data-dir",
        dataDir.string(),
        "--settings",
        place == dataDir / "preferences.txt" ? settingsFile.string() : place.string(),
        "show"};
    ToolRun run;
    ASSERT_TRUE(fifo.Finishes([&] { run = Spawn(args); })) << place;
    ExpectOneErrorLine(run);
    EXPECT_NE(run.err.find(place.string() + ": not a regular file (a FIFO)"), std::string::npos)
        << run.err;
    // The refusal must leave the FIFO in place, neither removed nor replaced by a regular file.
    EXPECT_TRUE(fs::is_fifo(place));
    fs::remove(place);
  }
}

TEST_F(SaveToolTest, DamagedPreferencesAreReportedAndLeftAlone) {
  fs::create_directories(dataDir);
  const fs::path preferencesFile = dataDir / "preferences.txt";
  // The first line is a good heading, but the quoted value is never closed, as in a file whose
  // writing was cut short.
  std::ofstream(preferencesFile) << "vantrel-preferences 1\ntext \"balance\" \"cut off";
  const std::string before = ReadText(preferencesFile);
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"show"},
           {"import-cloud", Fixture("a_five_keys_cipher.bin").string()},
           {"export-cloud", (home.path() / "copy.bin").string()}}) {
    ExpectOneErrorLine(Inspect(args));
    EXPECT_EQ(ReadText(preferencesFile), before);
    // The damaged file must be the only entry: no copy set aside and no temporary file, even after
    // import-cloud, which holds the folder before it opens the preferences.
    EXPECT_EQ(Listing(dataDir), (std::set<fs::path>{preferencesFile}));
  }
  // The export stops at the damaged preferences, before its target is written.
  EXPECT_FALSE(fs::exists(home.path() / "copy.bin"));
}

}  // namespace
}  // namespace vantrel
