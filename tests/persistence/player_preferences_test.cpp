/*
 * Checks that two player settings, held as static values for the whole process, follow the stored
 * integers, fall back to defaults and can be overridden for one run. Each test has its own
 * temporary file, and Reset before and after keeps settings from reaching the next test.
 */
#include "persistence/player_preferences.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "platform/prefs/preferences.h"
#include "temp_data_dir.h"

namespace vantrel {
namespace {

class PlayerPreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PlayerPreferences::Reset();
    preferences = std::make_unique<Preferences>(dir.path() / "preferences.txt");
  }
  void TearDown() override { PlayerPreferences::Reset(); }

  testing::TempDataDir dir;
  std::unique_ptr<Preferences> preferences;
};

TEST_F(PlayerPreferencesTest, ReadsWhatIsStoredAndTheCommandLineReducesMotionForTheRun) {
  // An empty optional means the key is absent, so the first row expects the defaults: motion not
  // reduced, hint on. In the last row the stored 0 yields to forced, giving true.
  struct Case {
    std::optional<int> reducedMotion;
    std::optional<int> hint;
    bool forced;
    bool reducedAfter;
    bool hintAfter;
  };
  for (const Case c : {Case{{}, {}, false, false, true}, Case{1, 0, false, true, false},
                       Case{0, 1, false, false, true}, Case{0, {}, true, true, true}}) {
    // The rows share one store; without this, an empty optional would read what the row before
    // left behind.
    preferences->DeleteKey(PlayerPreferences::kReducedMotionKey);
    preferences->DeleteKey(PlayerPreferences::kHintKey);
    if (c.reducedMotion)
      preferences->SetInt(PlayerPreferences::kReducedMotionKey, *c.reducedMotion);
    if (c.hint) preferences->SetInt(PlayerPreferences::kHintKey, *c.hint);
    PlayerPreferences::Load(preferences.get(), c.forced);
    EXPECT_EQ(PlayerPreferences::reducedMotion, c.reducedAfter);
    EXPECT_EQ(PlayerPreferences::hint, c.hintAfter);
  }
  // The command line stores nothing.
  EXPECT_EQ(preferences->GetInt(PlayerPreferences::kReducedMotionKey, -1), 0);
}

TEST_F(PlayerPreferencesTest, AStoredValueIsSavedToTheFile) {
  PlayerPreferences::Store(preferences.get(), PlayerPreferences::kHintKey, false);
  PlayerPreferences::Store(preferences.get(), PlayerPreferences::kReducedMotionKey, true);
  // A second object starts without the first one's values, so what it gives after Load came from
  // the file.
  Preferences reread(dir.path() / "preferences.txt");
  reread.Load();
  PlayerPreferences::Load(&reread, false);
  EXPECT_TRUE(PlayerPreferences::reducedMotion);
  EXPECT_FALSE(PlayerPreferences::hint);
  // Without preferences nothing is stored, and the defaults stand.
  PlayerPreferences::Store(nullptr, PlayerPreferences::kHintKey, false);
  PlayerPreferences::Load(nullptr, false);
  EXPECT_FALSE(PlayerPreferences::reducedMotion);
  EXPECT_TRUE(PlayerPreferences::hint);
}

}  // namespace
}  // namespace vantrel
