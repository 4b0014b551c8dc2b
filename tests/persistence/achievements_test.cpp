/*
 * Checks how unlocked achievements and tried power-ups are kept in the preferences file and read
 * back. The fixture ties Storage and Achievements to one Preferences object over a file in a
 * temporary folder. Calling Open again plays a later start of the game, while OnDisk loads the
 * file into a separate object and so shows what was really saved, not what is only in memory. The
 * current day comes from a field that a test can change.
 */
#include "persistence/achievements.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "fixtures.h"
#include "persistence/storage.h"
#include "platform/prefs/preferences.h"
#include "platform/services/temp_data_dir.h"
#include "rules/achievement_rules.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using State = AchievementRecord::State;

class AchievementsTest : public ::testing::Test {
 protected:
  void SetUp() override { Open(); }
  // Achievements is static and outlives the test, so its link to the preferences and to the day of
  // this fixture is cut before they are destroyed.
  void TearDown() override { Achievements::Reset(); }

  // The preferences as the game loads them at start, over the same file.
  void Open() {
    // On a second call this destroys the earlier object, so Storage and Achievements must both be
    // connected again below before they are used.
    preferences = std::make_unique<Preferences>(temp.path() / "preferences.txt");
    preferences->Load();
    const test::CipherVectors vectors = test::LoadCipherVectors();
    ASSERT_TRUE(Storage::Init(*preferences, vectors.passPhrase, vectors.salt, vectors.iv).ok);
    // The day is read when the callback runs, so a test can move it without connecting again.
    Achievements::Connect(preferences.get(), [this] { return today; });
  }
  Preferences OnDisk() const {
    Preferences onDisk(temp.path() / "preferences.txt");
    onDisk.Load();
    return onDisk;
  }

  testing::TempDataDir temp;
  std::unique_ptr<Preferences> preferences;
  std::int32_t today = 20270102;
};

TEST_F(AchievementsTest, AnUnlockIsSavedAsTheDayAndKeepsItsFirstDate) {
  EXPECT_EQ(Achievements::Read(achievement_ids::kCombo4).state, State::Locked);
  EXPECT_TRUE(Achievements::Unlock(achievement_ids::kCombo4));
  EXPECT_EQ(OnDisk().GetInt("achievement.combo-4", -1), 20270102);

  // A later day, so that a second unlock that overwrote the first date would show.
  today = 20270315;
  EXPECT_FALSE(Achievements::Unlock(achievement_ids::kCombo4));
  Open();  // a later start reads it back
  const AchievementRecord record = Achievements::Read(achievement_ids::kCombo4);
  EXPECT_EQ(record.state, State::Unlocked);
  EXPECT_EQ(record.date, 20270102);
  EXPECT_EQ(Achievements::UnlockedOn(achievement_ids::kCombo4), "2027-01-02");
  EXPECT_EQ(Achievements::UnlockedOn(achievement_ids::kTutorial), std::nullopt);
}

TEST_F(AchievementsTest, AnIdTheGameDoesNotDefineIsNeverStored) {
  EXPECT_FALSE(Achievements::Unlock("combo-5"));
  EXPECT_FALSE(preferences->HasKey("achievement.combo-5"));
  // A refused unlock does not save either: the folder still has no file.
  EXPECT_FALSE(fs::exists(preferences->FilePath()));
}

// Whatever stands under a key is read without harm: only a calendar date is an unlock; the rest
// reads as locked, and the next unlock puts a real date in its place.
TEST_F(AchievementsTest, AnEntryThatHoldsNoDateReadsAsDamagedAndLocked) {
  struct Case {
    const char* what;
    std::variant<std::string, std::int32_t> stored;
    State state;
  };
  // 2024 is a leap year and 2023 is not, so 29 February counts only in the first. Read as a day,
  // 1798848000 would have month 80 and day 00.
  const Case cases[] = {
      {"locked", std::int32_t{0}, State::Locked},
      {"a date", std::int32_t{20240229}, State::Unlocked},
      {"no such day", std::int32_t{20230229}, State::Damaged},
      {"no such month", std::int32_t{20271301}, State::Damaged},
      {"negative", std::int32_t{-20270102}, State::Damaged},
      {"seconds, not a day", std::int32_t{1798848000}, State::Damaged},
      {"a text", std::string("2027-01-02"), State::Damaged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (const auto* text = std::get_if<std::string>(&c.stored)) {
      preferences->SetString("achievement.first-game", *text);
    } else {
      preferences->SetInt("achievement.first-game", std::get<std::int32_t>(c.stored));
    }
    const AchievementRecord record = Achievements::Read(achievement_ids::kFirstGame);
    EXPECT_EQ(record.state, c.state);
    EXPECT_EQ(Achievements::UnlockedOn(achievement_ids::kFirstGame).has_value(),
              c.state == State::Unlocked);
    // Unlock reports true for a locked or a damaged entry and false for one that already holds a
    // date.
    EXPECT_EQ(Achievements::Unlock(achievement_ids::kFirstGame), c.state != State::Unlocked);
    EXPECT_TRUE(Achievements::Read(achievement_ids::kFirstGame).unlocked());
    // Removes the date that the unlock has just written, so that the next case does not inherit
    // it.
    preferences->DeleteKey("achievement.first-game");
  }
}

TEST_F(AchievementsTest, UnlocksInsideOneSaveReachTheFileWithTheRest) {
  {
    // While this object lives, neither Commit nor Unlock writes the file; the save happens when
    // the block ends. That keeps the balance and the achievement from reaching the disk apart.
    const Storage::OneSave save;
    Storage::SetSafeInt("balance", 20);
    Storage::Commit();
    EXPECT_TRUE(Achievements::Unlock(achievement_ids::kFirstGame));
    EXPECT_EQ(Achievements::NotePowerUpTried(2), 2);
    EXPECT_FALSE(fs::exists(preferences->FilePath())) << "saved before the change was whole";
  }
  const Preferences onDisk = OnDisk();
  // The same settings turn the same value into the same text, so the enciphered 20 can be compared
  // literally.
  EXPECT_EQ(onDisk.GetString("balance"), "Fzn9r/UsSEJp6+e8eaB/hw==");
  EXPECT_EQ(onDisk.GetInt("achievement.first-game", 0), 20270102);
  EXPECT_EQ(onDisk.GetInt("powerUpsTried", 0), 2);
}

TEST_F(AchievementsTest, PowerUpsTriedGatherAcrossStartsAndIgnoreDamage) {
  EXPECT_EQ(Achievements::NotePowerUpTried(1), 1);
  // The result is everything gathered so far: 1 and then 8 give 9.
  EXPECT_EQ(Achievements::NotePowerUpTried(8), 9);
  Open();
  EXPECT_EQ(Achievements::PowerUpsTried(), 9);
  for (const std::int32_t damaged : {-1, 16, 1 << 30}) {
    preferences->SetInt("powerUpsTried", damaged);
    EXPECT_EQ(Achievements::PowerUpsTried(), 0) << damaged;
  }
  preferences->SetString("powerUpsTried", "all");
  EXPECT_EQ(Achievements::PowerUpsTried(), 0);
  // The damaged entry counts as nothing tried, so 4 alone remains and replaces it.
  EXPECT_EQ(Achievements::NotePowerUpTried(4), 4);
}

// An install from before the achievements: its file loads whole, every enciphered value reads
// as before, and every achievement is locked.
TEST_F(AchievementsTest, AFileFromBeforeTheAchievementsLoadsWithAllLocked) {
  {
    // The stream closes at the end of this block, which puts the text on disk before Open loads
    // it.
    std::ofstream old(temp.path() / "preferences.txt", std::ios::trunc);
    old << "vantrel-preferences 1\n"
           "text \"balance\" \"Fzn9r/UsSEJp6+e8eaB/hw==\"\n"
           "end 1\n";
  }
  Open();
  EXPECT_EQ(Storage::GetSafeInt("balance", 0), 20);
  for (const AchievementInfo& info : kAchievements) {
    EXPECT_EQ(Achievements::Read(info.id).state, State::Locked) << info.id;
  }
  EXPECT_TRUE(Achievements::Unlock(achievement_ids::kTutorial));
  // The unlock saves the whole file again, and the old balance text must come through unchanged.
  EXPECT_EQ(OnDisk().GetString("balance"), "Fzn9r/UsSEJp6+e8eaB/hw==");
}

TEST_F(AchievementsTest, WithoutConnectNothingIsReadOrStored) {
  // Undoes the connection made by SetUp. Calls then answer with false, 0 or Locked instead of
  // failing.
  Achievements::Reset();
  EXPECT_FALSE(Achievements::Unlock(achievement_ids::kCombo4));
  EXPECT_EQ(Achievements::NotePowerUpTried(1), 0);
  EXPECT_EQ(Achievements::Read(achievement_ids::kCombo4).state, State::Locked);
  EXPECT_TRUE(preferences->Entries().empty());
}

TEST(AchievementDates, AreWrittenAsYearMonthDay) {
  EXPECT_EQ(Achievements::DateText(20270102), "2027-01-02");
  EXPECT_EQ(Achievements::DateText(20241231), "2024-12-31");
  EXPECT_EQ(Achievements::DateText(20240230), std::nullopt);
  EXPECT_EQ(Achievements::DateText(0), std::nullopt);
  // Today's date differs from run to run, so only its being a real calendar day can be checked.
  EXPECT_TRUE(Achievements::DateText(Achievements::LocalToday()).has_value());
}

}  // namespace
}  // namespace vantrel
