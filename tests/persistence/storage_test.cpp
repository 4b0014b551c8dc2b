#include "persistence/storage.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <limits>
#include <string>
#include <vector>

#include "fixtures.h"
#include "persistence/aes.h"
#include "platform/log/log.h"
#include "platform/prefs/preferences.h"
#include "platform/services/temp_data_dir.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

class StorageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    preferences_ = std::make_unique<Preferences>(dir_ / "preferences.txt");
    vectors_ = test::LoadCipherVectors();
    const Storage::InitResult init =
        Storage::Init(*preferences_, vectors_.passPhrase, vectors_.salt, vectors_.iv);
    ASSERT_TRUE(init.ok) << init.error;
  }
  void TearDown() override { ResetLogSink(); }

  testing::TempDataDir temp_;
  const fs::path dir_ = temp_.path();
  std::unique_ptr<Preferences> preferences_;
  test::CipherVectors vectors_;
};

TEST_F(StorageTest, IntegersAreStoredAsOneBlockMatchingTheReference) {
  Storage::SetSafeInt("balance", 0);
  EXPECT_EQ(Storage::GetSafeInt("balance", 5), 0);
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
    EXPECT_EQ(stored.size(), 24u);
    EXPECT_TRUE(stored.ends_with("=="));
  }
}

TEST_F(StorageTest, UnreadableIntegersGiveTheDefault) {
  EXPECT_EQ(Storage::GetSafeInt("never", 7), 7);
  preferences_->SetString("junk", "not base64 at all");
  EXPECT_EQ(Storage::GetSafeInt("junk", 7), 7);
  preferences_->SetString("partial", "Fzn9r/UsSEJp6+e8eaB/");
  EXPECT_EQ(Storage::GetSafeInt("partial", 7), 7);
  preferences_->SetInt("plainInteger", 3);
  EXPECT_EQ(Storage::GetSafeInt("plainInteger", 7), 7);
  // A text enciphered under another pass phrase deciphers into something that is not a number.
  preferences_->SetString("foreign", *AES::Encrypt("20", "other-pass-phras"));
  EXPECT_EQ(Storage::GetSafeInt("foreign", 7), 7);
}

TEST_F(StorageTest, DecimalParseAcceptsSpaceAndSignOnly) {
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
      {"\xc2\xa0" "1", 99},  // no-break space
  };
  for (const auto& c : cases) {
    Storage::SetSafe("value", c.plain);
    EXPECT_EQ(Storage::GetSafeInt("value", 99), c.expected) << '"' << c.plain << '"';
  }
}

TEST_F(StorageTest, TextsRoundTripAndFailuresGiveTheDefault) {
  EXPECT_EQ(Storage::GetSafe("never", "d"), "");  // the empty text deciphers to the empty text
  Storage::SetSafe("name", "abcdefghijklmnopq");
  EXPECT_EQ(Storage::Get("name"), "qERicEU5VZE2tHCale6DREv8qb+/asYIQtb4kG8L/5U=");
  EXPECT_EQ(Storage::GetSafe("name", "d"), "abcdefghijklmnopq");
  preferences_->SetString("name", "@@@@");
  EXPECT_EQ(Storage::GetSafe("name", "d"), "d");
}

TEST_F(StorageTest, StoreSavesAtOnceSetDoesNotUntilCommit) {
  Storage::SetSafeInt("balance", 20);
  Storage::Store("plain", "as is");
  {
    Preferences onDisk(preferences_->FilePath());
    ASSERT_EQ(onDisk.Load().outcome, PreferencesLoadResult::Outcome::Loaded);
    EXPECT_EQ(onDisk.GetString("plain"), "as is");
  }
  Storage::SetSafeInt("bombLeft", 2);
  {
    Preferences onDisk(preferences_->FilePath());
    onDisk.Load();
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
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_EQ(Storage::GetSafeInt("balance", 0), 20);
}

TEST(StorageInit, RefusesUnusableCipherSettings) {
  Preferences preferences("/nonexistent/preferences.txt");
  EXPECT_FALSE(Storage::Init(preferences, "", "S4lt-Value-2026x", "IV-Text-16chars!").ok);
  const Storage::InitResult badIv = Storage::Init(preferences, "P4ssphr4se-Demo!", "S4lt-Value-2026x", "short");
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
  EXPECT_EQ(errors.size(), 3u);
  EXPECT_FALSE(preferences.HasKey("balance"));
}

}  // namespace
}  // namespace vantrel
