/*
 * Exercises the local advertisement client inside a running engine harness: delayed loads, a
 * banner strip, an interstitial and a rewarded video. A test builds a client on the fixture's
 * engine, initialises it, asks for a load and then alternates engine frames with client pumps
 * until the answer comes. The handlers append short words to one shared log, so a test can compare
 * the exact order of events. Game presses and promoted items opened are recorded beside it, to
 * show where a press ended up.
 */
#include "platform/services/local_ad_client.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/button.h"
#include "platform/engine/harness.h"
#include "platform/engine/renderers.h"
#include "platform/engine/screen.h"
#include "platform/engine/ui_rect.h"

namespace vantrel {
namespace {

// A scene with a full-screen button under the advertisements, and a log of what each
// advertisement told its owner.
class LocalAdClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The scene's builder has to be registered before Start can name it. Its button fills 1080 by
    // 1920 canvas units, so a press that fell through an advertisement would land there and raise
    // gameClicks.
    harness.Register("Start", [this](Scene& scene) {
      SceneObject* canvas = scene.CreateObject("GameCanvas");
      canvas->AddComponent<Canvas>();
      SceneObject* under = canvas->CreateChild("UnderBtn");
      under->AddComponent<UiRect>()->size = {1080.0f, 1920.0f};
      under->AddComponent<Image>();
      under->AddComponent<Button>()->onClick.AddListener([this] { ++gameClicks; });
    });
    ASSERT_TRUE(harness.Start({"Start"}));
  }

  // One second of load delay lets a test stop just short of an answer and then step past it. The
  // first entry of ads is the one the banner and video tests expect to see promoted.
  LocalAdOptions Options(double fillRate = 1.0) {
    LocalAdOptions options;
    options.loadDelay = 1.0;
    options.fillRate = fillRate;
    options.ads = {{"TimeAttack", "Time Attack", "120 seconds", {200, 60, 40, 255}},
                   {"Store", "Store", "Power-ups", {40, 140, 80, 255}}};
    options.openPromoted = [this](const std::string& promoted) { opened.push_back(promoted); };
    return options;
  }

  // Takes the advertisement's own handlers by reference and fills them in place. Banner,
  // interstitial and video share this handler type, so one helper serves all three. The lambdas
  // write to the fixture, which outlives every client made in a test body.
  void Listen(AdHandlers& handlers) {
    handlers.onAdLoaded = [this] { log.push_back("loaded"); };
    handlers.onAdFailedToLoad = [this](const std::string& reason) {
      log.push_back("failed: " + reason);
    };
    handlers.onAdOpening = [this] { log.push_back("opening"); };
    handlers.onAdStarted = [this] { log.push_back("started"); };
    handlers.onAdRewarded = [this] { log.push_back("rewarded"); };
    handlers.onAdClosed = [this] { log.push_back("closed"); };
    handlers.onAdLeavingApplication = [this] { log.push_back("leaving"); };
  }

  // Frames of game time, pumping the client each frame as its owner does.
  void Run(LocalAdClient& client, double seconds) {
    // Adding a half before the cut rounds to the nearest frame at 60 a second, so 0.9 gives 54
    // frames and 5.05 gives 303, even if the product falls a hair under the whole number.
    const int frames = static_cast<int>(seconds * 60.0 + 0.5);
    for (int i = 0; i < frames; ++i) {
      harness.Step();
      client.Pump();
    }
  }
  void Click(LocalAdClient& client, const std::string& name) {
    // A failed assertion in a helper returns from the helper only; the test that called it carries
    // on. The pump after it takes no frame, so whatever the press left to the client is done while
    // game time stands still.
    ASSERT_TRUE(harness.ClickButton(name)) << name;
    client.Pump();
  }

  Harness harness;
  std::vector<std::string> log;
  std::vector<std::string> opened;
  int gameClicks = 0;
};

TEST_F(LocalAdClientTest, ALoadAnswersAfterTheDelayFilledAtTheFillRate) {
  const struct {
    double fillRate;
    bool initialize;
    const char* answer;
  } cases[] = {{1.0, true, "loaded"},
               {0.0, true, "failed: no fill"},
               {1.0, false, "failed: not initialised"}};
  for (const auto& c : cases) {
    log.clear();
    // Each case gets its own client on the same engine, so no load or initialisation carries over
    // from the case before.
    LocalAdClient client(harness.engine(), Options(c.fillRate));
    if (c.initialize) client.Initialize("app");
    auto interstitial = client.CreateInterstitial("unit");
    Listen(interstitial->handlers);
    interstitial->LoadAd({});
    // 54 frames stop short of the one-second delay, and the 12 of the next run end at 66, past it.
    // Failures are held to the same wait as a fill, even the one for a missing Initialize.
    Run(client, 0.9);
    EXPECT_TRUE(log.empty());
    Run(client, 0.2);
    EXPECT_EQ(log, std::vector<std::string>{c.answer});
  }
}

TEST_F(LocalAdClientTest, OnlyTheLatestLoadOfAnAdvertisementAnswers) {
  LocalAdClient client(harness.engine(), Options());
  client.Initialize("app");
  auto banner = client.CreateBanner("unit");
  Listen(banner->handlers);
  banner->LoadAd({});
  // The first load would fall due at 1.0 s and the second at 1.5 s. Running on to 2.5 s gives both
  // time to answer, so a single "loaded" shows that the newer request replaced the older.
  Run(client, 0.5);
  banner->LoadAd({});
  Run(client, 2.0);
  EXPECT_EQ(log, std::vector<std::string>{"loaded"});
}

TEST_F(LocalAdClientTest, TheBannerIsAStripAtTheTopThatOpensWhatItPromotes) {
  LocalAdClient client(harness.engine(), Options());
  client.Initialize("app");
  auto banner = client.CreateBanner("unit");
  Listen(banner->handlers);
  // Turns canvas units into pixels. The height is asked for before any load, since the game needs
  // it to keep room for the strip.
  const float k = harness.engine().screen().canvasScale();
  EXPECT_FLOAT_EQ(banner->GetHeightInPixels(), HouseAdScreens::kBannerHeight * k);
  banner->Show();
  banner->LoadAd({});
  EXPECT_FALSE(client.bannerShown());  // nothing to show before it has loaded
  Run(client, 1.1);
  ASSERT_TRUE(client.bannerShown());
  // Screen rectangles count y upwards from the bottom, so a strip whose y plus height equals the
  // screen's height touches the top edge.
  const Rect strip = PlaceOnCanvas(*harness.Find("BannerAd")).screenRect;
  EXPECT_FLOAT_EQ(strip.y + strip.height, harness.engine().screen().height());
  EXPECT_FLOAT_EQ(strip.height, banner->GetHeightInPixels());
  EXPECT_EQ(harness.LabelText("BannerAdTitle"), "Time Attack");

  Click(client, "BannerAd");
  EXPECT_EQ(log, (std::vector<std::string>{"loaded", "opening"}));
  EXPECT_EQ(opened, std::vector<std::string>{"TimeAttack"});
  EXPECT_EQ(gameClicks, 0);

  // Hiding keeps the loaded advertisement: the next Show brings it back without another load.
  // Destroy is final, and a load asked for afterwards gets no answer even after 1.5 s.
  banner->Hide();
  EXPECT_FALSE(client.bannerShown());
  banner->Show();
  EXPECT_TRUE(client.bannerShown());
  banner->Destroy();
  EXPECT_FALSE(client.bannerShown());
  banner->LoadAd({});
  Run(client, 1.5);
  EXPECT_EQ(log.size(), 2u);  // a destroyed banner says nothing more
}

// A game laid out across a wide window has the banner across all of it, as high as the strip
// it keeps for it; back in the 9:16 column the banner is the column's width again.
TEST_F(LocalAdClientTest, TheBannerSpansTheScreenOfAnyShapeAtTheStripsHeight) {
  LocalAdClient client(harness.engine(), Options());
  client.Initialize("app");
  auto banner = client.CreateBanner("unit");
  banner->Show();
  banner->LoadAd({});
  Run(client, 1.1);
  ASSERT_TRUE(client.bannerShown());
  Screen& screen = harness.engine().screen();
  // The output is 1280 by 720 in both passes and only the window mode differs. A 9:16 column 720
  // high is 405 wide, so the second pass fails if the banner keeps the width of the first.
  for (const bool wide : {true, false}) {
    SCOPED_TRACE(wide ? "whole window" : "column");
    screen.SetWholeWindow(wide);
    harness.ResizeOutput(1280, 720);
    // Six frames for the layout to follow the new size before it is measured.
    Run(client, 0.1);
    const Rect strip = PlaceOnCanvas(*harness.Find("BannerAd")).screenRect;
    EXPECT_NEAR(strip.x, 0.0f, 0.5f);
    EXPECT_NEAR(strip.width, screen.width(), 0.5f);
    EXPECT_NEAR(strip.y + strip.height, screen.height(), 0.5f);
    EXPECT_NEAR(strip.height, banner->GetHeightInPixels(), 0.5f);
  }
}

TEST_F(LocalAdClientTest, TheInterstitialCoversEverythingAndOffersItsCloseButtonLater) {
  LocalAdClient client(harness.engine(), Options());
  client.Initialize("app");
  auto interstitial = client.CreateInterstitial("unit");
  Listen(interstitial->handlers);
  interstitial->Show();
  EXPECT_FALSE(client.interstitialShown());  // not loaded yet
  interstitial->LoadAd({});
  Run(client, 1.1);
  interstitial->Show();
  ASSERT_TRUE(client.interstitialShown());
  // The close button does not exist yet, rather than being hidden or disabled, so a lookup by name
  // finds nothing until the delay has passed.
  EXPECT_EQ(harness.Find("InterstitialCloseBtn"), nullptr);
  ASSERT_TRUE(harness.ClickButton("InterstitialAdCard"));
  EXPECT_EQ(gameClicks, 0);  // the game behind takes no press
  Run(client, LocalAdClient::kCloseButtonDelay);
  Click(client, "InterstitialCloseBtn");
  EXPECT_FALSE(client.interstitialShown());
  // The earlier press on the card has left no entry: for the interstitial only the load and the
  // closing are logged.
  EXPECT_EQ(log, (std::vector<std::string>{"loaded", "closed"}));
  interstitial->Show();  // each load shows once
  EXPECT_FALSE(client.interstitialShown());
}

// The full-screen advertisements hide a wide window wholly, not only its middle column.
TEST_F(LocalAdClientTest, TheFullScreenAdvertisementsCoverAWideWindow) {
  LocalAdClient client(harness.engine(), Options());
  client.Initialize("app");
  auto interstitial = client.CreateInterstitial("unit");
  RewardedVideoAd& video = client.rewardedVideo();
  interstitial->LoadAd({});
  video.LoadAd({}, "unit");
  Run(client, 1.1);
  Screen& screen = harness.engine().screen();
  screen.SetWholeWindow(true);
  harness.ResizeOutput(1280, 720);
  Run(client, 0.1);
  // Compares a backdrop with the whole screen, to half a pixel. It dereferences the lookup, so
  // call it only while the advertisement that owns the backdrop is up.
  const auto expectCovered = [&](const char* backdrop) {
    const Rect r = PlaceOnCanvas(*harness.Find(backdrop)).screenRect;
    EXPECT_NEAR(r.x, 0.0f, 0.5f) << backdrop;
    EXPECT_NEAR(r.y, 0.0f, 0.5f) << backdrop;
    EXPECT_NEAR(r.width, screen.width(), 0.5f) << backdrop;
    EXPECT_NEAR(r.height, screen.height(), 0.5f) << backdrop;
  };
  interstitial->Show();
  ASSERT_TRUE(client.interstitialShown());
  expectCovered("InterstitialAdBackdrop");
  // The interstitial has to be closed before the video is shown, and its button appears only after
  // the delay; the extra 0.1 s is six frames of margin.
  Run(client, LocalAdClient::kCloseButtonDelay + 0.1);
  Click(client, "InterstitialCloseBtn");
  video.Show();
  client.Pump();
  ASSERT_TRUE(client.videoShown());
  expectCovered("RewardedVideoAdBackdrop");
}

TEST_F(LocalAdClientTest, TheRewardedVideoPaysOnlyWhenWatchedToItsEnd) {
  const struct {
    const char* press;  // nothing: watched to the end
    // What the log holds from the countdown check onwards, because the log is cleared there.
    std::vector<std::string> after;
    std::vector<std::string> opened;
  } cases[] = {
      {nullptr, {"rewarded", "closed"}, {}},
      {"RewardedSkipBtn", {"closed"}, {}},
      {"RewardedVideoAdCard", {"closed", "leaving"}, {"TimeAttack"}},
  };
  for (const auto& c : cases) {
    log.clear();
    opened.clear();
    LocalAdClient client(harness.engine(), Options());
    client.Initialize("app");
    RewardedVideoAd& video = client.rewardedVideo();
    Listen(video.handlers);
    video.LoadAd({}, "unit");
    Run(client, 1.1);
    video.Show();
    client.Pump();
    ASSERT_TRUE(client.videoShown());
    EXPECT_EQ(log, (std::vector<std::string>{"loaded", "opening", "started"}));
    EXPECT_EQ(harness.LabelText("RewardedCountdownTxt"), "Reward in 15 s");
    // 303 frames leave 9.95 of the 15 seconds. The label still reads 10, where one that rounded
    // down would already say 9.
    Run(client, 5.05);
    EXPECT_EQ(harness.LabelText("RewardedCountdownTxt"), "Reward in 10 s");
    log.clear();
    if (c.press != nullptr) {
      Click(client, c.press);
      // Runs for a whole video length after the press, so that a reward still pending from the
      // abandoned video would show up in the log.
      Run(client, LocalAdClient::kVideoLength);
    } else {
      // 5.05 s have already run, so this ends three frames beyond the end of the video.
      Run(client, LocalAdClient::kVideoLength - 5.0);
    }
    EXPECT_FALSE(client.videoShown());
    EXPECT_EQ(log, c.after);
    EXPECT_EQ(opened, c.opened);
    EXPECT_EQ(gameClicks, 0);
  }
}

// Follows HasWork through a whole session. It must be true while time alone will change something,
// and false when only a press or a call can, or an owner that trusts it would stop giving frames
// too early or never stop.
TEST_F(LocalAdClientTest, ItWantsFramesOnlyWhileSomethingIsToComeWithoutInput) {
  LocalAdClient client(harness.engine(), Options());
  client.Initialize("app");
  auto banner = client.CreateBanner("unit");
  auto interstitial = client.CreateInterstitial("unit");
  RewardedVideoAd& video = client.rewardedVideo();
  EXPECT_FALSE(client.HasWork());
  banner->LoadAd({});
  interstitial->LoadAd({});
  video.LoadAd({}, "unit");
  EXPECT_TRUE(client.HasWork());  // loads to answer
  Run(client, 1.1);
  EXPECT_FALSE(client.HasWork());
  banner->Show();
  EXPECT_FALSE(client.HasWork());  // a banner at rest
  interstitial->Show();
  EXPECT_TRUE(client.HasWork());  // its close button is still to come
  // Three frames beyond the delay: once the close button is there, the interstitial waits for a
  // press and needs no more frames.
  Run(client, LocalAdClient::kCloseButtonDelay + 0.05);
  EXPECT_FALSE(client.HasWork());
  Click(client, "InterstitialCloseBtn");
  video.Show();
  client.Pump();
  EXPECT_TRUE(client.HasWork());  // the countdown and its animation
  Click(client, "RewardedSkipBtn");
  EXPECT_FALSE(client.HasWork());
}

}  // namespace
}  // namespace vantrel
