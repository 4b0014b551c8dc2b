/*
 * Opens the settings from the in-game menu and checks that each of the two toggles agrees in three
 * places: the button's caption, the static flag in PlayerPreferences and the preferences file. The
 * fixture does the walk through the menus, so a test starts with the settings on screen.
 */
#include <string>

#include "flow_fixture.h"
#include "persistence/player_preferences.h"
#include "platform/engine/renderers.h"

namespace vantrel::testing {
namespace {

class PlayerSettingsFlowTest : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    Open(GameMode::LimitedTurns);
    StepUntilBoardWaits();
    ASSERT_TRUE(harness.ClickButton("MenuBtn"));
    // The menu has to finish its own toggling before SettingsBtn is pressed.
    ASSERT_TRUE(harness.StepUntil([this] { return Menu().open && !Menu().menuToggles; }, 120));
    ASSERT_TRUE(harness.ClickButton("SettingsBtn"));
    harness.Step(60);
  }
  std::string Caption(const char* name) const {
    return harness.Find(std::string(name) + "Txt")->GetComponent<TextLabel>()->text;
  }
  // What the preferences file holds, read anew.
  std::int32_t Stored(const char* key) const {
    // A second Preferences object loads the file, so a change kept in memory alone would not be
    // seen; an absent key gives -1, neither on nor off.
    Preferences reread(dir.path() / "preferences.txt");
    reread.Load();
    return reread.GetInt(key, -1);
  }
};

TEST_F(PlayerSettingsFlowTest, TheTogglesTellTheirStateAndKeepIt) {
  EXPECT_EQ(Caption("ReducedMotionBtn"), "Reduced motion: Off");
  EXPECT_EQ(Caption("HintBtn"), "Hint: On");
  EXPECT_NE(harness.Find("KeysHelpTxt"), nullptr);

  ASSERT_TRUE(harness.ClickButton("ReducedMotionBtn"));
  ASSERT_TRUE(harness.ClickButton("HintBtn"));
  EXPECT_EQ(Caption("ReducedMotionBtn"), "Reduced motion: On");
  EXPECT_EQ(Caption("HintBtn"), "Hint: Off");
  EXPECT_TRUE(PlayerPreferences::reducedMotion);
  EXPECT_FALSE(PlayerPreferences::hint);
  EXPECT_EQ(Stored(PlayerPreferences::kReducedMotionKey), 1);
  EXPECT_EQ(Stored(PlayerPreferences::kHintKey), 0);

  // Pressing again takes the stored value from 1 back to 0, so switching off is written too.
  ASSERT_TRUE(harness.ClickButton("ReducedMotionBtn"));
  EXPECT_FALSE(PlayerPreferences::reducedMotion);
  EXPECT_EQ(Stored(PlayerPreferences::kReducedMotionKey), 0);
}

}  // namespace
}  // namespace vantrel::testing
