/*
 * Runs a Preferences store against real files in a temporary folder: loading, saving, setting
 * damaged files aside and keeping copies. Entries live in memory until Save, and Load replaces
 * them with what the file holds. A file that cannot be used must never be lost, so the tests
 * compare bytes on disk as well as outcomes. The last test kills a saving process to check that a
 * save replaces the file as a whole.
 */
#include "platform/prefs/preferences.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files/waiting_fifo.h"
#include "platform/log/log.h"
#include "platform/services/temp_data_dir.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    file_ = dir_ / "preferences.txt";
    // The sink captures the fixture, so TearDown has to remove it before the fixture is destroyed.
    // Info lines are dropped; everything else lands in warnings_.
    SetLogSink([this](LogLevel level, std::string_view text) {
      if (level != LogLevel::Info) warnings_.emplace_back(text);
    });
  }
  void TearDown() override { ResetLogSink(); }

  // Binary mode keeps the bytes exact. A file that cannot be opened reads as an empty string.
  static std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static void WriteFile(const fs::path& path, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before the test goes on. Earlier content is replaced.
    std::ofstream(path, std::ios::binary) << text;
  }
  // Directory order is unspecified, so callers compare the result only with an empty list or a
  // list of one file.
  std::vector<fs::path> FilesInDir() const {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir_)) files.push_back(entry.path());
    return files;
  }

  // Must stay declared before dir_, because members are initialised in declaration order and dir_
  // reads temp_.path().
  testing::TempDataDir temp_;
  const fs::path dir_ = temp_.path();
  fs::path file_;
  std::vector<std::string> warnings_;
};

TEST_F(PreferencesTest, MissingFileStartsEmptyAndAbsentEntriesReadAsDefaults) {
  Preferences preferences(file_);
  EXPECT_EQ(preferences.Load().outcome, PreferencesLoadResult::Outcome::NoFile);
  EXPECT_FALSE(preferences.HasKey("balance"));
  EXPECT_EQ(preferences.GetString("balance"), "");
  EXPECT_EQ(preferences.GetString("balance", "x"), "x");
  EXPECT_EQ(preferences.GetInt("muted", 7), 7);
  EXPECT_TRUE(warnings_.empty());
}

TEST_F(PreferencesTest, EntriesOfTheOtherKindReadAsDefaults) {
  Preferences preferences(file_);
  preferences.SetInt("muted", 1);
  preferences.SetString("balance", "abc");
  EXPECT_EQ(preferences.GetString("muted", "d"), "d");
  EXPECT_EQ(preferences.GetInt("balance", 9), 9);
  // A key holds one entry whatever its kind, so setting text replaces the integer instead of
  // standing beside it.
  preferences.SetString("muted", "now text");
  EXPECT_EQ(preferences.GetString("muted"), "now text");
  preferences.DeleteKey("muted");
  EXPECT_FALSE(preferences.HasKey("muted"));
}

TEST_F(PreferencesTest, SavedEntriesLoadInANewStoreAndUnsavedOnesDoNot) {
  {
    Preferences preferences(file_);
    preferences.SetString("balance", "Fzn9r/UsSEJp6+e8eaB/hw==");
    preferences.SetInt("muted", 1);
    ASSERT_TRUE(preferences.Save().ok);
    // Set after the save and then dropped with the store, which shows that destruction does not
    // write.
    preferences.SetInt("unsaved", 3);
  }
  Preferences again(file_);
  EXPECT_EQ(again.Load().outcome, PreferencesLoadResult::Outcome::Loaded);
  EXPECT_EQ(again.GetString("balance"), "Fzn9r/UsSEJp6+e8eaB/hw==");
  EXPECT_EQ(again.GetInt("muted", 0), 1);
  EXPECT_FALSE(again.HasKey("unsaved"));
  // Nothing but the file itself is left in the folder.
  EXPECT_EQ(FilesInDir(), std::vector<fs::path>{file_});
}

TEST_F(PreferencesTest, SaveCreatesTheMissingFolder) {
  Preferences preferences(dir_ / "a" / "b" / "preferences.txt");
  preferences.SetInt("muted", 1);
  ASSERT_TRUE(preferences.Save().ok);
  EXPECT_TRUE(fs::exists(dir_ / "a" / "b" / "preferences.txt"));
}

TEST_F(PreferencesTest, FailedSaveReportsAnErrorAndKeepsTheEntries) {
  // A regular file takes the place of the parent folder, so the folder can be neither used nor
  // created.
  WriteFile(dir_ / "blocker", "a file where a folder should be");
  Preferences preferences(dir_ / "blocker" / "preferences.txt");
  preferences.SetInt("muted", 1);
  const PreferencesSaveResult saved = preferences.Save();
  EXPECT_FALSE(saved.ok);
  EXPECT_FALSE(saved.error.empty());
  EXPECT_EQ(preferences.GetInt("muted", 0), 1);
}

TEST_F(PreferencesTest, DamagedFileIsSetAsideUnchangedWithAWarning) {
  // The text stops inside a quoted value and has no end line, like a write that was cut short.
  const std::string damaged = "vantrel-preferences 1\ntext \"balance\" \"Fzn9r/Us";
  WriteFile(file_, damaged);
  Preferences preferences(file_);
  const PreferencesLoadResult loaded = preferences.Load();
  ASSERT_EQ(loaded.outcome, PreferencesLoadResult::Outcome::SetAside);
  EXPECT_TRUE(preferences.Entries().empty());
  EXPECT_FALSE(fs::exists(file_));
  EXPECT_EQ(loaded.setAsidePath.parent_path(), dir_);
  EXPECT_EQ(ReadFile(loaded.setAsidePath), damaged);
  ASSERT_EQ(warnings_.size(), 1u);
  // The warning has to name the new path, since that is where the old content can now be found.
  EXPECT_NE(warnings_[0].find(loaded.setAsidePath.string()), std::string::npos);

  // The game goes on from defaults and saves a fresh file beside the kept one.
  preferences.SetInt("muted", 1);
  ASSERT_TRUE(preferences.Save().ok);
  EXPECT_EQ(ReadFile(loaded.setAsidePath), damaged);
  Preferences again(file_);
  EXPECT_EQ(again.Load().outcome, PreferencesLoadResult::Outcome::Loaded);
}

// The same file name is damaged three times in a row, so a fixed name for the kept file would
// collide on the second round.
TEST_F(PreferencesTest, EachDamagedFileGetsItsOwnName) {
  std::vector<fs::path> kept;
  for (const std::string damaged : {"first damaged", "second damaged", "third damaged"}) {
    WriteFile(file_, damaged);
    Preferences preferences(file_);
    const PreferencesLoadResult loaded = preferences.Load();
    ASSERT_EQ(loaded.outcome, PreferencesLoadResult::Outcome::SetAside);
    EXPECT_EQ(ReadFile(loaded.setAsidePath), damaged);
    kept.push_back(loaded.setAsidePath);
  }
  EXPECT_NE(kept[0], kept[1]);
  EXPECT_NE(kept[1], kept[2]);
  EXPECT_NE(kept[0], kept[2]);
  // Read again after the later rounds to show that no later rename replaced the first kept file.
  EXPECT_EQ(ReadFile(kept[0]), "first damaged");
}

TEST_F(PreferencesTest, DamagedFileThatCannotBeSetAsideIsNeverOverwritten) {
  // A name so long that no longer name beside it is allowed: the rename cannot succeed.
  const fs::path file = dir_ / std::string(250, 'p');
  // With the usual limit of 255 bytes for a file name, 250 leaves five for a suffix. The file
  // itself can still be created.
  WriteFile(file, "damaged");
  Preferences preferences(file);
  const PreferencesLoadResult loaded = preferences.Load();
  ASSERT_EQ(loaded.outcome, PreferencesLoadResult::Outcome::Kept);
  EXPECT_TRUE(preferences.Entries().empty());
  EXPECT_EQ(warnings_.size(), 1u);

  preferences.SetInt("muted", 1);
  // After the Kept outcome the store must refuse to save, because writing would destroy the only
  // copy of the damaged content.
  const PreferencesSaveResult saved = preferences.Save();
  EXPECT_FALSE(saved.ok);
  EXPECT_NE(saved.error.find("not overwriting"), std::string::npos) << saved.error;
  EXPECT_EQ(ReadFile(file), "damaged");
  // The refused save must not leave a temporary file behind either.
  EXPECT_EQ(FilesInDir(), std::vector<fs::path>{file});
}

TEST_F(PreferencesTest, KeptCopiesHoldTheFileOnDiskUnderNamesOfTheirOwn) {
  Preferences preferences(file_);
  // With no file on disk there is nothing to copy: noFile is reported and nothing is created.
  EXPECT_TRUE(preferences.KeepCopy("undecipherable").noFile);
  EXPECT_TRUE(FilesInDir().empty());

  preferences.SetInt("muted", 1);
  ASSERT_TRUE(preferences.Save().ok);
  const std::string onDisk = ReadFile(file_);
  preferences.SetInt("muted", 0);  // in memory only: the copy is of the file
  const Preferences::CopyResult first = preferences.KeepCopy("undecipherable");
  const Preferences::CopyResult second = preferences.KeepCopy("undecipherable");
  ASSERT_TRUE(first.path) << first.error;
  ASSERT_TRUE(second.path) << second.error;
  EXPECT_NE(*first.path, *second.path);
  for (const fs::path& copy : {*first.path, *second.path}) {
    EXPECT_EQ(copy.parent_path(), dir_);
    // Searching backwards from position 0 can match only at the start, so a result of 0 means the
    // name begins with this prefix.
    EXPECT_EQ(copy.filename().string().rfind("preferences.txt.undecipherable-", 0), 0u) << copy;
    EXPECT_EQ(ReadFile(copy), onDisk);
  }
  EXPECT_EQ(ReadFile(file_), onDisk);
}

TEST_F(PreferencesTest, WhatIsNoRegularFileIsRefusedWithoutWaitingAndLeftAlone) {
  const testing::WaitingFifo fifo(file_);
  ASSERT_TRUE(fifo.made());
  Preferences preferences(file_);
  PreferencesLoadResult loaded;
  // Opening a FIFO for reading normally blocks until a writer opens it. The load therefore runs
  // through Finishes, which must report that it came back.
  ASSERT_TRUE(fifo.Finishes([&] { loaded = preferences.Load(); }));
  EXPECT_EQ(loaded.outcome, PreferencesLoadResult::Outcome::Refused);
  EXPECT_EQ(loaded.error, "cannot read " + file_.string() + ": not a regular file (a FIFO)");

  preferences.SetInt("muted", 1);
  EXPECT_FALSE(preferences.Save().ok);
  // A save that renamed a new file into place would have replaced the FIFO, so its type is checked
  // after the failed save.
  EXPECT_TRUE(fs::is_fifo(file_));
  EXPECT_EQ(FilesInDir(), std::vector<fs::path>{file_});
}

TEST_F(PreferencesTest, LoadReplacesWhatWasInMemory) {
  Preferences preferences(file_);
  preferences.SetInt("a", 1);
  ASSERT_TRUE(preferences.Save().ok);
  // Never saved, so the following load has to drop it rather than merge it with the file.
  preferences.SetInt("b", 2);
  EXPECT_EQ(preferences.Load().outcome, PreferencesLoadResult::Outcome::Loaded);
  EXPECT_TRUE(preferences.HasKey("a"));
  EXPECT_FALSE(preferences.HasKey("b"));
}

// A process killed at any moment of a save leaves a file that holds one whole earlier state:
// every entry is from the same save, none is lost or half written.
TEST_F(PreferencesTest, KilledDuringSavesLeavesOneWholeState) {
  // Many keys plus a long text make a mixed state visible: if parts came from two saves, their
  // round numbers would differ.
  constexpr int kKeys = 40;
  const auto keyName = [](int k) { return "key" + std::to_string(k); };
  {
    Preferences first(file_);
    for (int k = 0; k < kKeys; ++k) first.SetInt(keyName(k), 0);
    first.SetString("text", std::string(300, 'a'));
    ASSERT_TRUE(first.Save().ok);
  }
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(ready[0]);
    Preferences preferences(file_);
    preferences.Load();
    // Each round writes one number into every key and derives the text from it. Round 20 gives 300
    // + 20 % 7 = 306 letters of "u", so the length changes between rounds too.
    for (std::int32_t round = 1;; ++round) {
      for (int k = 0; k < kKeys; ++k) preferences.SetInt(keyName(k), round);
      preferences.SetString("text",
                            std::string(300 + round % 7, static_cast<char>('a' + round % 26)));
      // _exit skips the test framework's cleanup, which belongs to the parent. Ending this way
      // also makes the WIFSIGNALED check below fail.
      if (!preferences.Save().ok) ::_exit(3);
      // Reported only after the save of round 20 has succeeded, which is what lets the parent
      // demand at least round 20 later.
      if (round == 20) {
        const char byte = 1;
        if (::write(ready[1], &byte, 1) != 1) ::_exit(4);
      }
    }
  }
  ::close(ready[1]);
  char byte = 0;
  // The parent has closed its own write end, so a child that ends early gives end of file and a
  // result of 0 instead of a read that blocks for good.
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);  // the child is in the middle of its loop of saves
  ::close(ready[0]);
  ::usleep(20000);
  ASSERT_EQ(::kill(child, SIGKILL), 0);
  int status = 0;
  // Waiting for the child also ensures that it no longer touches the file when the parent loads
  // it.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped saving by itself";

  Preferences after(file_);
  ASSERT_EQ(after.Load().outcome, PreferencesLoadResult::Outcome::Loaded);
  // The first key tells which round survived, and the rest must agree with it. The default -1
  // stands out because no round is negative.
  const std::int32_t round = after.GetInt(keyName(0), -1);
  EXPECT_GE(round, 20);
  for (int k = 0; k < kKeys; ++k) EXPECT_EQ(after.GetInt(keyName(k), -1), round) << keyName(k);
  EXPECT_EQ(after.GetString("text"),
            std::string(300 + round % 7, static_cast<char>('a' + round % 26)));
  // The child logged into its own copy of the memory after the fork, so this speaks only for the
  // parent's store calls.
  EXPECT_TRUE(warnings_.empty());
}

}  // namespace
}  // namespace vantrel
