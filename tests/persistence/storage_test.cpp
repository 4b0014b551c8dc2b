/*
 * Exercises the enciphered key-value store behind the static Storage calls: a value becomes text,
 * is enciphered and goes as base64 into the Preferences last given to Init, then reaches the disk
 * on Commit. The fixture gives each test a fresh folder and a working Init, which has to come
 * before the other calls. Some tests block the path to make saves fail, then follow what hangs on
 * a save: the error state, analytics events held back for it, and copies kept before
 * undecipherable values are replaced. Separate Preferences objects on the same path show what is
 * really on disk.
 */
#include "persistence/storage.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "fixtures.h"
#include "persistence/aes.h"
#include "platform/log/log.h"
#include "platform/prefs/preferences.h"
#include "platform/services/analytics_recorder.h"
#include "platform/services/temp_data_dir.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

class StorageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    preferences_ = std::make_unique<Preferences>(dir_ / "preferences.txt");
    vectors_ = test::LoadCipherVectors();
    // Storage is static and keeps using the store given here, so each test needs its own Init;
    // otherwise it would still point at the store of the test before. A fatal failure in SetUp
    // also keeps the test body from running.
    const Storage::InitResult init =
        Storage::Init(*preferences_, vectors_.passPhrase, vectors_.salt, vectors_.iv);
    ASSERT_TRUE(init.ok) << init.error;
  }
  // Sinks set by the tests capture their locals or the fixture, so none may outlive its test.
  void TearDown() override { ResetLogSink(); }

  testing::TempDataDir temp_;
  // Members are built in this order and destroyed in reverse: temp_ has to stay above dir_, which
  // takes its path, and preferences_ is gone before the folder is.
  const fs::path dir_ = temp_.path();
  std::unique_ptr<Preferences> preferences_;
  test::CipherVectors vectors_;
};

TEST_F(StorageTest, IntegersAreStoredAsOneBlockMatchingTheReference) {
  Storage::SetSafeInt("balance", 0);
  EXPECT_EQ(Storage::GetSafeInt("balance", 5), 0);
  // The same number under the same settings gives the same text each time, which is what lets
  // these fixed strings serve as a reference. A change to the number format, padding or cipher
  // shows up here. The read above asks for default 5 and gets 0, so a stored zero is not mistaken
  // for a missing value.
  EXPECT_EQ(Storage::Get("balance"), "y9SITSWyqkvfVyDLcq5zHw==");
  Storage::SetSafeInt("balance", 20);
  EXPECT_EQ(Storage::Get("balance"), "Fzn9r/UsSEJp6+e8eaB/hw==");
  Storage::SetSafeInt("balance", -1);
  EXPECT_EQ(Storage::Get("balance"), "tSxAmdVioGDQnC14pBIsfg==");
  // The key itself is stored as written.
  EXPECT_TRUE(preferences_->HasKey("balance"));
}

TEST_F(StorageTest, ExtremeIntegersReadBackExactly) {
  for (const std::int32_t value : {std::numeric_limits<std::int32_t>::min(),
                                   std::numeric_limits<std::int32_t>::max(), -1, 1}) {
    Storage::SetSafeInt("bombLeft", value);
    EXPECT_EQ(Storage::GetSafeInt("bombLeft", 0), value);
    const std::string stored = Storage::Get("bombLeft");
    // The longest number, -2147483648, has 11 characters and still fits one padded 16-byte block.
    // Sixteen bytes make 24 base64 characters, the last two being "==".
    EXPECT_EQ(stored.size(), 24u);
    EXPECT_TRUE(stored.ends_with("=="));
  }
}

TEST_F(StorageTest, UnreadableIntegersGiveTheDefault) {
  EXPECT_EQ(Storage::GetSafeInt("never", 7), 7);
  preferences_->SetString("junk", "not base64 at all");
  EXPECT_EQ(Storage::GetSafeInt("junk", 7), 7);
  // These 20 characters are valid base64 but give only 15 bytes, one short of a cipher block, so
  // deciphering fails rather than decoding.
  preferences_->SetString("partial", "Fzn9r/UsSEJp6+e8eaB/");
  EXPECT_EQ(Storage::GetSafeInt("partial", 7), 7);
  // An integer stored directly in the preferences was never enciphered, so its value 3 must not
  // come through.
  preferences_->SetInt("plainInteger", 3);
  EXPECT_EQ(Storage::GetSafeInt("plainInteger", 7), 7);
  // A text enciphered under another pass phrase deciphers into something that is not a number.
  preferences_->SetString("foreign", *AES::Encrypt("20", "other-pass-phras"));
  EXPECT_EQ(Storage::GetSafeInt("foreign", 7), 7);
}

TEST_F(StorageTest, DecimalParseAcceptsSpaceAndSignOnly) {
  // Each text is enciphered with SetSafe and read with GetSafeInt, so a refusal comes from the
  // number parse and not from the cipher. Space around the number and one sign directly before the
  // digits are accepted. Leading zeros stay decimal: "0042" is 42. Limits are exact: 2147483647 is
  // read, while 2147483648 gives the default instead of wrapping to a negative number.
  const struct {
    const char* plain;
    std::int32_t expected;  // 99 = the default, so refused
  } cases[] = {
      {"42", 42},
      {"  42", 42},
      {"42 \t", 42},
      {"\t\n\v\f\r 42\r\n", 42},
      {"+42", 42},
      {"-42", -42},
      {" -0 ", 0},
      {"0042", 42},
      {"2147483647", 2147483647},
      {"-2147483648", std::numeric_limits<std::int32_t>::min()},
      {"2147483648", 99},
      {"-2147483649", 99},
      {"99999999999999999999", 99},
      {"", 99},
      {" ", 99},
      {"+", 99},
      {"-", 99},
      {"+-1", 99},
      {"--1", 99},
      {"- 1", 99},
      {"4 2", 99},
      {"42a", 99},
      {"0x10", 99},
      {"1e3", 99},
      {"1.0", 99},
      {"1,000", 99},
      {"\xd9\xa3", 99},  // ARABIC-INDIC DIGIT THREE
      {"\xc2\xa0"
       "1",
       99},  // no-break space
  };
  for (const auto& c : cases) {
    // The rows reuse one key, and each write replaces the row before, so the empty text is tested
    // as a stored value and not as a missing key.
    Storage::SetSafe("value", c.plain);
    EXPECT_EQ(Storage::GetSafeInt("value", 99), c.expected) << '"' << c.plain << '"';
  }
}

TEST_F(StorageTest, TextsRoundTripAndFailuresGiveTheDefault) {
  // A missing key therefore does not give "d" here, though GetSafeInt does give its default for
  // one, because an empty text is not a number.
  EXPECT_EQ(Storage::GetSafe("never", "d"), "");  // the empty text deciphers to the empty text
  Storage::SetSafe("name", "abcdefghijklmnopq");
  // Seventeen characters need a second block: 32 bytes, hence 44 base64 characters ending in a
  // single "=".
  EXPECT_EQ(Storage::Get("name"), "qERicEU5VZE2tHCale6DREv8qb+/asYIQtb4kG8L/5U=");
  EXPECT_EQ(Storage::GetSafe("name", "d"), "abcdefghijklmnopq");
  preferences_->SetString("name", "@@@@");
  EXPECT_EQ(Storage::GetSafe("name", "d"), "d");
}

TEST_F(StorageTest, StoreSavesAtOnceSetDoesNotUntilCommit) {
  Storage::SetSafeInt("balance", 20);
  Storage::Store("plain", "as is");
  {
    // Asking preferences_ would only show the values in memory; a second object has to load the
    // file to see what was saved.
    Preferences onDisk(preferences_->FilePath());
    ASSERT_EQ(onDisk.Load().outcome, PreferencesLoadResult::Outcome::Loaded);
    EXPECT_EQ(onDisk.GetString("plain"), "as is");
  }
  Storage::SetSafeInt("bombLeft", 2);
  {
    Preferences onDisk(preferences_->FilePath());
    onDisk.Load();
    // The value is in memory at this point, but the file still dates from the Store above.
    EXPECT_FALSE(onDisk.HasKey("bombLeft"));
  }
  Storage::Commit();
  Preferences onDisk(preferences_->FilePath());
  onDisk.Load();
  EXPECT_EQ(onDisk.GetString("bombLeft"), "GYJvdiIwKgkxbVU7bGhJ6g==");
}

TEST_F(StorageTest, TwoInstallsWithTheSameSettingsReadEachOthersTexts) {
  Storage::SetSafeInt("balance", 20);
  const std::string copied = Storage::Get("balance");
  Preferences other(dir_ / "other.txt");
  // This Init moves Storage over to the other store, so the last read can only find the copied
  // text, not the balance set earlier. It reads 20 because the cipher text depends on the settings
  // and not on the store.
  ASSERT_TRUE(Storage::Init(other, vectors_.passPhrase, vectors_.salt, vectors_.iv).ok);
  other.SetString("balance", copied);
  EXPECT_EQ(Storage::GetSafeInt("balance", 0), 20);
}

TEST_F(StorageTest, FailedCommitIsLoggedAndValuesStay) {
  std::vector<std::string> errors;
  SetLogSink([&](LogLevel level, std::string_view text) {
    if (level == LogLevel::Error) errors.emplace_back(text);
  });
  fs::create_directories(dir_ / "blocker");
  Preferences blocked(dir_ / "blocker");  // a folder where the file should be
  ASSERT_TRUE(Storage::Init(blocked, vectors_.passPhrase, vectors_.salt, vectors_.iv).ok);
  Storage::SetSafeInt("balance", 20);
  Storage::Commit();
  // The failed write gives one error line and leaves the value in memory, so play can go on with
  // 20.
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_EQ(Storage::GetSafeInt("balance", 0), 20);
}

// A save that fails is remembered until one succeeds; the next save writes every value again.
TEST_F(StorageTest, AFailedSaveIsRememberedAndTheNextSaveCatchesUp) {
  SetLogSink([](LogLevel, std::string_view) {});
  const fs::path blocker = dir_ / "blocker";
  // The temporary stream closes at the end of the statement, so the file exists before the save
  // runs into it. Being a plain file, it cannot act as the parent folder of preferences.txt.
  std::ofstream(blocker) << "a file where the folder should be";
  Preferences blocked(blocker / "preferences.txt");
  ASSERT_TRUE(Storage::Init(blocked, vectors_.passPhrase, vectors_.salt, vectors_.iv).ok);
  EXPECT_FALSE(Storage::SaveFailing());
  Storage::SetSafeInt("balance", 20);
  Storage::Commit();
  EXPECT_TRUE(Storage::SaveFailing());
  EXPECT_NE(Storage::SaveError().find(blocker.string()), std::string::npos) << Storage::SaveError();
  Storage::SetSafeInt("bombLeft", 2);
  Storage::Commit();
  EXPECT_TRUE(Storage::SaveFailing());

  fs::remove(blocker);
  // Nothing was set since the last failure, yet this Commit still has to write: both balance and
  // bombLeft are only in memory until now.
  Storage::Commit();
  EXPECT_FALSE(Storage::SaveFailing());
  EXPECT_EQ(Storage::SaveError(), "");
  Preferences onDisk(blocked.FilePath());
  ASSERT_EQ(onDisk.Load().outcome, PreferencesLoadResult::Outcome::Loaded);
  EXPECT_EQ(onDisk.GetString("balance"), "Fzn9r/UsSEJp6+e8eaB/hw==");
  EXPECT_EQ(onDisk.GetString("bombLeft"), "GYJvdiIwKgkxbVU7bGhJ6g==");
}

const AnalyticsEvent kBalanceTold = DesignEvent{"balance"};
const AnalyticsEvent kBombTold = DesignEvent{"bombLeft"};

// OneSave objects nest. A Commit inside one is only noted, and the end of the inner scope saves
// nothing either; when the outer one is destroyed, a single save writes both values and then the
// held events go out in the order they were given.
TEST_F(StorageTest, CommitsInsideOneSaveBecomeOneSaveAtTheOutermostEnd) {
  AnalyticsRecorder told;
  {
    const Storage::OneSave outer;
    Storage::SetSafeInt("balance", 20);
    Storage::Commit();
    Storage::SendWhenSaved(&told, kBalanceTold);
    {
      const Storage::OneSave inner;
      Storage::SetSafeInt("bombLeft", 2);
      Storage::Commit();
      Storage::SendWhenSaved(&told, kBombTold);
    }
    // SetUp saves nothing, so the file's absence proves that neither Commit has written yet.
    EXPECT_FALSE(fs::exists(preferences_->FilePath())) << "saved before the change was whole";
    EXPECT_TRUE(told.events.empty());
  }
  Preferences onDisk(preferences_->FilePath());
  ASSERT_EQ(onDisk.Load().outcome, PreferencesLoadResult::Outcome::Loaded);
  EXPECT_EQ(onDisk.GetString("balance"), "Fzn9r/UsSEJp6+e8eaB/hw==");
  EXPECT_EQ(onDisk.GetString("bombLeft"), "GYJvdiIwKgkxbVU7bGhJ6g==");
  EXPECT_EQ(told.events, (std::vector<AnalyticsEvent>{kBalanceTold, kBombTold}));
}

TEST_F(StorageTest, OneSaveThatAskedForNoCommitSavesNothing) {
  { const Storage::OneSave save; }
  EXPECT_FALSE(fs::exists(preferences_->FilePath()));
}

// A client that sees the bytes of the save its events go with.
class PreparingRecorder final : public AnalyticsClient {
 public:
  void Initialize() override {}
  void Send(const AnalyticsEvent& event) override { log.push_back(ToLine(event)); }
  void PrepareHeld(const std::vector<AnalyticsEvent>& events, std::string_view bytes) override {
    log.push_back("prepare " + std::to_string(events.size()) + " " + std::string(bytes));
  }
  void CommitHeld(const std::vector<AnalyticsEvent>& events) override {
    log.push_back("commit " + std::to_string(events.size()));
  }
  void AbandonHeld() override { log.push_back("abandon"); }

  static std::string ToLine(const AnalyticsEvent& event) {
    // std::get throws if the event holds another alternative, so this recorder suits design events
    // only.
    return std::get<DesignEvent>(event).eventId;
  }
  std::vector<std::string> log;
};

// What follows a failed save waits for the retry that succeeds, and is never sent for a store
// that was set up again before any save of it succeeded.
TEST_F(StorageTest, EventsWaitForTheRetryOfAFailedSave) {
  SetLogSink([](LogLevel, std::string_view) {});
  const fs::path blocker = dir_ / "blocker";
  std::ofstream(blocker) << "a file where the folder should be";
  Preferences blocked(blocker / "preferences.txt");
  ASSERT_TRUE(Storage::Init(blocked, vectors_.passPhrase, vectors_.salt, vectors_.iv).ok);
  PreparingRecorder told;
  Storage::SetSafeInt("balance", 20);
  Storage::SendWhenSaved(&told, kBalanceTold);
  Storage::Commit();
  Storage::SendWhenSaved(&told, kBombTold);
  Storage::Commit();
  // Each failed Commit adds two lines, the second being "abandon". The first event is not dropped
  // by that: it waits along with the one added before the second try.
  ASSERT_EQ(told.log.size(), 4u);
  EXPECT_EQ(told.log[1], "abandon");
  EXPECT_EQ(told.log[3], "abandon");

  fs::remove(blocker);
  told.log.clear();
  Storage::Commit();
  ASSERT_EQ(told.log.size(), 2u);
  // Both events are prepared together with the exact text of the file about to hold their changes,
  // and committed after it.
  EXPECT_EQ(told.log[0], "prepare 2 " + FormatPreferencesText(blocked.Entries()));
  EXPECT_EQ(told.log[1], "commit 2");
  Storage::Commit();
  EXPECT_EQ(told.log.size(), 2u) << "sent more than once";

  std::ofstream(dir_ / "blocker2") << "again";
  Preferences blockedAgain(dir_ / "blocker2" / "preferences.txt");
  ASSERT_TRUE(Storage::Init(blockedAgain, vectors_.passPhrase, vectors_.salt, vectors_.iv).ok);
  Storage::SetSafeInt("balance", 30);
  Storage::SendWhenSaved(&told, kBalanceTold);
  Storage::Commit();
  // Setting up another store drops the event still held for blockedAgain, whose balance of 30
  // never reached a file. The Commit below must therefore have nothing to pass on.
  ASSERT_TRUE(Storage::Init(*preferences_, vectors_.passPhrase, vectors_.salt, vectors_.iv).ok);
  told.log.clear();
  Storage::Commit();
  EXPECT_TRUE(told.log.empty()) << "sent for a change that was never saved";
}

// Values of a file written under other cipher settings, or damaged one by one.
class UndecipherableValuesTest : public StorageTest {
 protected:
  void SetUp() override {
    // The base SetUp has to run first: it creates preferences_ and the cipher settings used below.
    StorageTest::SetUp();
    SetLogSink([this](LogLevel level, std::string_view text) {
      if (level == LogLevel::Warning) warnings_.emplace_back(text);
    });
    Preferences earlier(dir_ / "preferences.txt");
    earlier.SetString("balance", *AES::Encrypt("4535", "other-pass-phras"));  // another install
    earlier.SetString("bombLeft", "GYJvdiIwKgkxbVU7bGhJ6g==");                // 2, readable
    earlier.SetString("regenLeft", "");                                       // restored empty
    earlier.SetString("wrongMoveLeft", "@@damaged@@");
    earlier.SetInt("muted", 1);
    ASSERT_TRUE(earlier.Save().ok);
    original_ = ReadText(dir_ / "preferences.txt");
    // The file was written by another object, so preferences_ has to load it, and the Init that
    // follows starts Storage on the loaded values.
    ASSERT_EQ(preferences_->Load().outcome, PreferencesLoadResult::Outcome::Loaded);
    ASSERT_TRUE(Storage::Init(*preferences_, vectors_.passPhrase, vectors_.salt, vectors_.iv).ok);
  }

  static std::string ReadText(const fs::path& file) {
    // Binary mode keeps the bytes unchanged, since the copies are compared byte for byte.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // Copies are found by prefix because the rest of the name varies. A directory is listed in no
  // particular order, so callers may not take the first entry for the oldest.
  std::vector<fs::path> KeptCopies() const {
    std::vector<fs::path> copies;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      if (entry.path().filename().string().starts_with("preferences.txt.undecipherable-")) {
        copies.push_back(entry.path());
      }
    }
    return copies;
  }

  std::vector<std::string> warnings_;
  std::string original_;
};

TEST_F(UndecipherableValuesTest, TheyReadAsTheDefaultAndAreNamedInTheLogOnce) {
  EXPECT_EQ(Storage::GetSafeInt("balance", 0), 0);
  EXPECT_EQ(Storage::GetSafeInt("bombLeft", 0), 2);
  EXPECT_EQ(Storage::GetSafeInt("regenLeft", 0), 0);
  EXPECT_EQ(Storage::GetSafeInt("wrongMoveLeft", 7), 7);
  // The second read of balance again gives the default but adds no warning, so the count stays at
  // two. The empty regenLeft gives its default without one.
  EXPECT_EQ(Storage::GetSafeInt("balance", 0), 0);
  ASSERT_EQ(warnings_.size(), 2u);
  EXPECT_NE(warnings_[0].find("\"balance\""), std::string::npos) << warnings_[0];
  EXPECT_NE(warnings_[1].find("\"wrongMoveLeft\""), std::string::npos) << warnings_[1];
}

TEST_F(UndecipherableValuesTest, TheWholeFileIsKeptBeforeASaveReplacesOne) {
  // A save that leaves them as they are keeps no copy: the file still holds them.
  Storage::SetSafeInt("bombLeft", 3);
  Storage::Commit();
  EXPECT_TRUE(KeptCopies().empty());
  // Read after the first Commit, because the copy must match the file as it stands just before the
  // replacing save, with bombLeft already 3, and not the original_ of SetUp.
  const std::string beforeReplacing = ReadText(dir_ / "preferences.txt");

  warnings_.clear();
  Storage::SetSafeInt("balance", 5);
  Storage::SetSafeInt("regenLeft", 1);  // empty, not undecipherable: nothing to keep for it
  Storage::Commit();
  EXPECT_FALSE(Storage::SaveFailing());
  const auto copies = KeptCopies();
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(ReadText(copies[0]), beforeReplacing);
  // One line covers the save: it names the value being replaced and where the copy went, so the
  // player's old data can be found.
  ASSERT_EQ(warnings_.size(), 1u);
  EXPECT_NE(warnings_[0].find("\"balance\""), std::string::npos) << warnings_[0];
  EXPECT_EQ(warnings_[0].find("regenLeft"), std::string::npos) << warnings_[0];
  EXPECT_NE(warnings_[0].find(copies[0].string()), std::string::npos) << warnings_[0];

  // Once kept, further saves of that value keep no more copies; the next one replaced is kept.
  Storage::SetSafeInt("balance", 6);
  Storage::Commit();
  EXPECT_EQ(KeptCopies().size(), 1u);
  Storage::SetSafeInt("wrongMoveLeft", 1);
  Storage::Commit();
  EXPECT_EQ(KeptCopies().size(), 2u);
}

TEST_F(UndecipherableValuesTest, AKeptCopyIsNeverOverwritten) {
  // Two runs in the same second: the second copy takes a name of its own.
  Storage::SetSafeInt("balance", 5);
  Storage::Commit();
  // Putting the original bytes back and loading them makes balance undecipherable again, as a
  // second run would find it.
  std::ofstream(dir_ / "preferences.txt", std::ios::trunc) << original_;
  ASSERT_EQ(preferences_->Load().outcome, PreferencesLoadResult::Outcome::Loaded);
  ASSERT_TRUE(Storage::Init(*preferences_, vectors_.passPhrase, vectors_.salt, vectors_.iv).ok);
  Storage::SetSafeInt("balance", 7);
  Storage::Commit();
  const auto copies = KeptCopies();
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_NE(copies[0], copies[1]);
  for (const fs::path& copy : copies) EXPECT_EQ(ReadText(copy), original_) << copy;
}

// There is no fixture here, so this test puts the log sink back itself before its local errors
// goes away.
TEST(StorageInit, RefusesUnusableCipherSettings) {
  Preferences preferences("/nonexistent/preferences.txt");
  EXPECT_FALSE(Storage::Init(preferences, "", "S4lt-Value-2026x", "IV-Text-16chars!").ok);
  const Storage::InitResult badIv =
      Storage::Init(preferences, "P4ssphr4se-Demo!", "S4lt-Value-2026x", "short");
  EXPECT_FALSE(badIv.ok);
  EXPECT_FALSE(badIv.error.empty());

  // Nothing is read or written without a working Init; each call says so in the log.
  std::vector<std::string> errors;
  SetLogSink([&](LogLevel level, std::string_view text) {
    if (level == LogLevel::Error) errors.emplace_back(text);
  });
  Storage::SetSafeInt("balance", 20);
  EXPECT_EQ(Storage::GetSafeInt("balance", 7), 7);
  EXPECT_EQ(Storage::Get("balance"), "");
  ResetLogSink();
  // One error for each of the three calls: the write, the read that gives 7 and the read that
  // gives an empty text.
  EXPECT_EQ(errors.size(), 3u);
  EXPECT_FALSE(preferences.HasKey("balance"));
}

}  // namespace
}  // namespace vantrel
