/*
 * Opens a Time Attack game and walks through its in-game menu and the settings behind it. Each
 * press goes through Click, which returns only when the menu and the settings have stopped moving,
 * so the checks after it see a settled state.
 */
#include "flow_fixture.h"
#include "shell/in_game_settings_btn.h"

namespace vantrel::testing {
namespace {

class MenuFlowTest : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    Open(GameMode::TimeAttack);
    StepUntilBoardWaits();
  }
  // True when nothing is opening or closing. A button that Find cannot reach belongs to a hidden
  // panel and counts as still; without the null checks the test would fail on whichever panel is
  // not shown.
  bool Still() const {
    const auto* settings = harness.Find("SettingsBtn");
    const auto* back = harness.Find("SettingsBackBtn");
    return !Menu().menuToggles &&
           (settings == nullptr || !settings->GetComponent<InGameSettingsBtn>()->isOpening) &&
           (back == nullptr || !back->GetComponent<InGameSettingsBackBtn>()->isClosing);
  }
  // The name is printed on failure, since the tests run through several presses.
  void Click(const char* name) {
    ASSERT_TRUE(harness.ClickButton(name)) << name;
    ASSERT_TRUE(harness.StepUntil([this] { return Still(); }, 240)) << name;
    harness.Step(2);
  }
};

TEST_F(MenuFlowTest, TheSettingsOfTheMenuSwitchTheFrameRateAndLeadBack) {
  Click("MenuBtn");
  ASSERT_TRUE(Menu().open);
  Click("SettingsBtn");
  EXPECT_FALSE(Menu().menuPanel->activeSelf());
  EXPECT_EQ(harness.LabelText("FPSBtn"), "60");
  Click("FPSBtn");
  EXPECT_EQ(harness.LabelText("FPSBtn"), "30");
  EXPECT_EQ(harness.engine().targetFrameRate(), 30);
  EXPECT_EQ(Events<DesignEvent>(), (std::vector<DesignEvent>{{"Button:FPS:30"}}));
  Click("SettingsBackBtn");
  EXPECT_TRUE(Menu().menuPanel->activeSelf());
  EXPECT_EQ(harness.Find("SettingsPanel"), nullptr);

  // The menu button closes the menu and the board comes back with the clock.
  const std::int32_t time = SafeMemory::GetInt("time");
  // The clock value was read while the menu still held the game, so a smaller value later shows
  // that time runs again.
  Click("MenuBtn");
  EXPECT_FALSE(Menu().open);
  StepUntilBoardWaits();
  harness.Step(30);
  EXPECT_LT(SafeMemory::GetInt("time"), time);
}

TEST_F(MenuFlowTest, TheMenuButtonClosesTheSettingsAndTheMenuInOneGo) {
  Click("MenuBtn");
  Click("SettingsBtn");
  ASSERT_NE(harness.Find("SettingsPanel"), nullptr);
  // Pressed with the settings still in front: a single press has to take down both, without a
  // detour through the settings' back button.
  Click("MenuBtn");
  EXPECT_FALSE(Menu().open);
  EXPECT_EQ(harness.Find("SettingsPanel"), nullptr);
  StepUntilBoardWaits();
}

}  // namespace
}  // namespace vantrel::testing
