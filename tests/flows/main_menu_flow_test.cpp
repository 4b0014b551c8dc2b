#include "menu_flow_fixture.h"
#include "platform/engine/game_object.h"
#include "shell/main_menu_settings_btn.h"

namespace vantrel::testing {
namespace {

TEST_F(SceneFlowTest, EscapeClosesTheMenuSettingsAndDoesNothingOnTheMainPanel) {
  OpenMenu();
  harness.engine().input().Queue(EscapeKey());
  harness.Step(60);
  EXPECT_TRUE(MenuWaits());
  EXPECT_EQ(Loader().currentScene, "Menu");
  EXPECT_EQ(harness.Find("SettingsPanel"), nullptr);  // never shown

  ASSERT_TRUE(harness.ClickButton("MainMenuSettingsBtn"));
  ASSERT_TRUE(harness.StepUntil([this] { return harness.Find("MainMenuPanel") == nullptr; }, 120));
  auto* back = harness.Find("SettingsBackBtn")->GetComponent<SettingsBackBtn>();
  harness.engine().input().Queue(EscapeKey());
  harness.Step();
  EXPECT_TRUE(back->isClosing);
  ASSERT_TRUE(harness.StepUntil([back] { return !back->isClosing; }, 120));
  EXPECT_TRUE(MenuWaits());
  EXPECT_EQ(harness.Find("SettingsPanel"), nullptr);
  EXPECT_TRUE(Events<DesignEvent>().empty());
}

TEST_F(SceneFlowTest, TheFrameRateButtonOfTheMenuSwitchesBetweenSixtyAndThirty) {
  OpenMenu();
  ASSERT_TRUE(harness.ClickButton("MainMenuSettingsBtn"));
  ASSERT_TRUE(harness.StepUntil([this] { return harness.Find("MainMenuPanel") == nullptr; }, 120));
  EXPECT_EQ(harness.LabelText("FPSBtn"), "60");
  ASSERT_TRUE(harness.ClickButton("FPSBtn"));
  EXPECT_EQ(harness.LabelText("FPSBtn"), "30");
  EXPECT_EQ(harness.engine().targetFrameRate(), 30);
  ASSERT_EQ(Events<DesignEvent>().size(), 1u);
  EXPECT_EQ(Events<DesignEvent>()[0].eventId, "Button:FPS:30");
}

TEST_F(SceneFlowTest, TheLeaderboardsOpenOnceASignInUnderWaySucceeds) {
  OpenMenu();
  PlayServicesManager::authenicated = false;
  PlayServicesManager::isSigningIn = true;
  ASSERT_TRUE(harness.ClickButton("LeaderboardBtn"));
  ASSERT_EQ(Events<DesignEvent>().size(), 1u);
  EXPECT_EQ(Events<DesignEvent>()[0].eventId, "Button:Leaderboard:Open");
  harness.Step(30);
  EXPECT_TRUE(services.screensShown.empty());
  PlayServicesManager::authenicated = true;
  PlayServicesManager::isSigningIn = false;
  harness.Step();
  EXPECT_EQ(services.screensShown, std::vector<GameServicesScreen>{GameServicesScreen::Leaderboards});
  EXPECT_EQ(services.signInRequests, 1);  // the button starts none
}

TEST_F(SceneFlowTest, AfterAFailedSignInTheLeaderboardsStayShutAndTheAchievementsStillAsk) {
  services.signInSucceeds = false;
  OpenMenu();
  ASSERT_FALSE(PlayServicesManager::authenicated);
  ASSERT_TRUE(harness.ClickButton("LeaderboardBtn"));
  harness.Step(10);
  EXPECT_TRUE(services.screensShown.empty());
  ASSERT_TRUE(harness.ClickButton("AchievementBtn"));
  EXPECT_EQ(services.screensShown, std::vector<GameServicesScreen>{GameServicesScreen::Achievements});
  EXPECT_EQ(services.signInRequests, 1);
}

}  // namespace
}  // namespace vantrel::testing
