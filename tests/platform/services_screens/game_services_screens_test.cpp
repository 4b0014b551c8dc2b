/*
 * Checks the leaderboard and achievement screens that are built over the active scene. A screens
 * object is given the scenes, the modes with their board ids, a lookup for scores, a lookup for
 * achievements and a look; showing a screen calls its lookup and creates named objects. The tests
 * fill the lookups, show a screen and read the labels back by name, stepping the harness where
 * drawing, layout or input matters. A lookup may stay empty as long as its own screen is not
 * shown.
 */
#include "platform/services_screens/game_services_screens.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "platform/engine/camera.h"
#include "platform/engine/harness.h"
#include "platform/engine/renderers.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/screen.h"
#include "platform/engine/ui_rect.h"

namespace vantrel {
namespace {

// Noon on two days, so the local date is the same in every time zone.
constexpr std::int64_t kDay1 = 1766577600000;  // 2025-12-24 12:00 UTC
// Exactly 86,400,000 ms after kDay1, so whichever score carries it is the newest of its board.
constexpr std::int64_t kDay2 = 1766664000000;  // 2025-12-25 12:00 UTC

class GameServicesScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness.Register(
        "Menu", [](Scene& scene) { scene.CreateObject("Main Camera")->AddComponent<Camera>(); });
    ASSERT_TRUE(harness.Start({"Menu"}));
  }

  GameServicesScreens Screens(std::vector<GameServicesScreens::Achievement> achievements = {}) {
    // The achievements are captured by value, because the lambda outlives the parameter. The
    // scores are reached through the fixture, so a change to the map counts at the next Show.
    // Looking up a board that is not in the map adds an empty list, which is how a mode without
    // scores arises.
    return GameServicesScreens(harness.engine().scenes(),
                               {{{"Time Attack", "TA"}, {"Limited Turns", "LT"}},
                                [this](const std::string& id, int limit) {
                                  requestedLimit = limit;
                                  return scores[id];
                                },
                                [achievements] { return achievements; },
                                {}});
  }
  std::string Text(const char* name) const { return harness.LabelText(name).value_or("<none>"); }
  int ShownScreens() {
    int count = 0;
    for (const auto& root : harness.engine().scenes().GetActiveScene()->roots()) {
      // The comparison adds 0 or 1. A destroyed root can still be listed in the scene, so it is
      // left out of the count by its flag.
      count += root->name() == GameServicesScreens::kRootName && !root->isDestroyed();
    }
    return count;
  }

  Harness harness;
  std::map<std::string, std::vector<LeaderboardScore>> scores;
  int requestedLimit = 0;
};

// Scores are written as the game writes them on its own screens: digits ungrouped.
TEST(GameServicesScreenLine, ShowsRankScoreDayAndTheLatestMark) {
  EXPECT_EQ(GameServicesScreens::ScoreLine(1, {12345, kDay1}, false), "1.   12345   2025-12-24");
  EXPECT_EQ(GameServicesScreens::ScoreLine(3, {999, kDay2}, true),
            "3.   999   2025-12-25   latest");
  EXPECT_EQ(GameServicesScreens::ScoreLine(2, {1000000, kDay1}, false),
            "2.   1000000   2025-12-24");
}

TEST_F(GameServicesScreensTest, AreDrawnInTheLookTheGameGives) {
  // The lower score is the later one, so the second line must take the `latest` colour while the
  // best score keeps the ordinary ink. Marking the top line by mistake would fail both checks.
  scores["TA"] = {{5000, kDay1}, {4200, kDay2}};
  GameServicesScreens::Look look;
  look.card = {18, 26, 48, 255};
  look.ink = {250, 250, 250, 255};
  look.latest = {255, 214, 90, 255};
  look.outline = {12, 16, 30, 255};
  look.outlineWidth = 0.06f;
  GameServicesScreens screens(harness.engine().scenes(),
                              {{{"Time Attack", "TA"}},
                               [this](const std::string& id, int) { return scores[id]; },
                               {},
                               look});
  screens.Show(GameServicesScreen::Leaderboards);
  // The colours are read from the material as drawn, so a frame has to run first.
  harness.Step();
  EXPECT_EQ(harness.Find("ScreenCard")->GetComponent<Image>()->color, look.card);
  const auto face = [this](const char* name) {
    return harness.Find(name)->GetComponent<TextLabel>()->drawnMaterial().faceColor;
  };
  EXPECT_EQ(face("Leaderboard0Score1Txt"), look.ink);
  EXPECT_EQ(face("Leaderboard0Score2Txt"), look.latest);
  EXPECT_EQ(
      harness.Find("Leaderboard0TitleTxt")->GetComponent<TextLabel>()->drawnMaterial().outlineColor,
      look.outline);
}

TEST_F(GameServicesScreensTest, TheLeaderboardsListTheBestOfEachModeAndMarkTheNewest) {
  // The newest score sits in the middle, so the mark cannot be right by simply following the first
  // or the last line.
  scores["TA"] = {{5000, kDay1}, {4200, kDay2}, {300, kDay1}};
  GameServicesScreens screens = Screens();
  screens.Show(GameServicesScreen::Leaderboards);
  // Holds the limit passed with the last lookup; the screen asks for no more scores than it shows.
  EXPECT_EQ(requestedLimit, GameServicesScreens::kShownScores);
  EXPECT_EQ(Text("ScreenTitleTxt"), "Leaderboards");
  EXPECT_EQ(Text("Leaderboard0TitleTxt"), "Time Attack");
  EXPECT_EQ(Text("Leaderboard0Score1Txt"), "1.   5000   2025-12-24");
  EXPECT_EQ(Text("Leaderboard0Score2Txt"), "2.   4200   2025-12-25   latest");
  EXPECT_EQ(Text("Leaderboard0Score3Txt"), "3.   300   2025-12-24");
  EXPECT_EQ(Text("Leaderboard1TitleTxt"), "Limited Turns");
  // No scores were set for "LT", so its lookup returns an empty list and this line takes the place
  // of the scores. Boards are numbered from 0 in these names, and the scores within a board from
  // 1.
  EXPECT_EQ(Text("Leaderboard1EmptyTxt"), "No scores yet");
  EXPECT_EQ(Text("Leaderboard0EmptyTxt"), "<none>");
}

TEST_F(GameServicesScreensTest, WithoutAchievementsTheScreenSaysSo) {
  GameServicesScreens screens = Screens();
  screens.Show(GameServicesScreen::Achievements);
  EXPECT_EQ(Text("ScreenTitleTxt"), "Achievements");
  EXPECT_EQ(Text("AchievementsEmptyTxt"), "This game has no achievements yet.");
  // A second, separate object shows its screen while the first one's is still up. Only one root
  // may remain, so replacing works by what is in the scene and not by what each object remembers.
  GameServicesScreens defined = Screens({{"First cascade", "", {}}, {"Combo of five", "", {}}});
  defined.Show(GameServicesScreen::Achievements);
  harness.Step();
  EXPECT_EQ(Text("Achievement2Txt"), "Combo of five");
  EXPECT_EQ(ShownScreens(), 1);  // the second replaced the first
}

// Each achievement shows its title, what earns it and its state: the day it was unlocked, with
// a check mark on the title, or "Locked".
TEST_F(GameServicesScreensTest, AchievementsShowTheirStateAndDate) {
  GameServicesScreens screens = Screens({{"First Game", "Finish a game", "2027-01-02"},
                                         {"Way Out", "Use a power-up on a dead board", {}}});
  screens.Show(GameServicesScreen::Achievements);
  harness.Step();
  EXPECT_EQ(Text("Achievement1Txt"), "\u2713 First Game");
  EXPECT_EQ(Text("Achievement1StateTxt"), "Unlocked 2027-01-02");
  EXPECT_EQ(Text("Achievement1AboutTxt"), "Finish a game");
  EXPECT_EQ(Text("Achievement2Txt"), "Way Out");
  EXPECT_EQ(Text("Achievement2StateTxt"), "Locked");
  EXPECT_EQ(Text("Achievement2AboutTxt"), "Use a power-up on a dead board");
  EXPECT_EQ(Text("Achievement3Txt"), "<none>");
  EXPECT_EQ(Text("AchievementsEmptyTxt"), "<none>");
}

// The screen reads the achievements each time it opens: an unlock since shows.
TEST_F(GameServicesScreensTest, AchievementsAreReadWhenTheScreenOpens) {
  // Captured by reference in the lookup below, so assigning a date here changes what the next Show
  // reads.
  std::optional<std::string> unlockedOn;
  GameServicesScreens screens(
      harness.engine().scenes(),
      {{},
       {},
       [&unlockedOn] {
         return std::vector<GameServicesScreens::Achievement>{{"Combo of 4", "", unlockedOn}};
       },
       {}});
  screens.Show(GameServicesScreen::Achievements);
  harness.Step();
  EXPECT_EQ(Text("Achievement1StateTxt"), "Locked");
  unlockedOn = "2027-01-03";
  // Shown again without closing the first screen: the second call has to rebuild the labels
  // instead of keeping the open ones.
  screens.Show(GameServicesScreen::Achievements);
  harness.Step();
  EXPECT_EQ(Text("Achievement1StateTxt"), "Unlocked 2027-01-03");
}

TEST_F(GameServicesScreensTest, TheBackButtonAndEscapeCloseTheScreen) {
  GameServicesScreens screens = Screens();
  screens.Show(GameServicesScreen::Leaderboards);
  harness.Step();
  ASSERT_EQ(ShownScreens(), 1);
  ASSERT_TRUE(harness.ClickButton("ScreenBackBtn"));
  // No step is needed after the press: the root is marked destroyed at once, and ShownScreens
  // skips it even if the scene still lists it.
  EXPECT_EQ(ShownScreens(), 0);

  screens.Show(GameServicesScreen::Achievements);
  harness.Step(2);
  ASSERT_EQ(ShownScreens(), 1);
  WindowEvent escape;
  escape.type = WindowEvent::Type::KeyDown;
  escape.key = Key::Escape;
  // The key is only queued here and reaches the screen in the step that follows, unlike the button
  // press above.
  harness.engine().input().Queue(escape);
  harness.Step();
  EXPECT_EQ(ShownScreens(), 0);
}

// On a wide screen the dimmed backdrop covers all of it and the card is drawn larger than
// in the 9:16 column; a resize while the screen is up lays it out anew.
TEST_F(GameServicesScreensTest, CoverTheWholeScreenOfAnyShape) {
  // The screens object is a temporary, gone at the end of this statement. The screen it built has
  // to stay up and follow every resize below without it.
  Screens().Show(GameServicesScreen::Leaderboards);
  Screen& screen = harness.engine().screen();
  screen.SetWholeWindow(true);
  float columnCardHeight = 0.0f;
  // The 540 by 960 size has to come first, because it sets the card height that the landscape
  // sizes are compared with. The last size is portrait, so it gets only the bounds checks.
  for (const OutputSize size : {OutputSize{540, 960}, OutputSize{1280, 720}, OutputSize{2560, 1440},
                                OutputSize{900, 1100}}) {
    SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
    harness.ResizeOutput(size.width, size.height);
    harness.Step();
    const Rect backdrop = PlaceOnCanvas(*harness.Find("ScreenBackdrop")).screenRect;
    EXPECT_NEAR(backdrop.x, 0.0f, 0.5f);
    EXPECT_NEAR(backdrop.y, 0.0f, 0.5f);
    EXPECT_NEAR(backdrop.width, screen.width(), 0.5f);
    EXPECT_NEAR(backdrop.height, screen.height(), 0.5f);
    const Rect card = PlaceOnCanvas(*harness.Find("ScreenCard")).screenRect;
    EXPECT_GE(card.x, 0.0f);
    EXPECT_GE(card.y, 0.0f);
    EXPECT_LE(card.x + card.width, screen.width() + 0.5f);
    EXPECT_LE(card.y + card.height, screen.height() + 0.5f);
    // Kept as a share of the screen's height, so that it can be compared with outputs of other
    // sizes.
    if (size.width == 540) columnCardHeight = card.height / 960.0f;
    // Landscape: the card takes more of the height than the portrait column gives it.
    if (size.width > size.height) {
      // Were the column's share 0.6, a landscape card would have to exceed 0.69. The limit after
      // this one keeps the card's top at or below 0.921875 of the height, which for a screen 720
      // high is 663.75.
      EXPECT_GT(card.height / screen.height(), columnCardHeight * 1.15f);
      // Below a banner across the top: 150 of the 1920 reference units of the height.
      EXPECT_LE(card.y + card.height, screen.height() * (1.0f - 150.0f / 1920.0f));
    }
  }
}

}  // namespace
}  // namespace vantrel
