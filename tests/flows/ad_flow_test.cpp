#include <gtest/gtest.h>

#include <cmath>

#include "app/state_dump.h"
#include "economy/ad_remove.h"
#include "economy/currency.h"
#include "flow_fixture.h"
#include "platform/engine/camera.h"
#include "platform/engine/ui_rect.h"
#include "platform/services/scripted_ad_client.h"
#include "shell/ad_manager.h"
#include "shell/watch_rewarded_video_btn.h"

namespace vantrel::testing {
namespace {

// The real scenes with the scripted advertising client: every notification comes when a
// test sends it.
class AdFlowTest : public FlowTest {
 protected:
  // Opens a game and waits until the first reload has run (0.01 s after the first load).
  void OpenGame(GameMode mode = GameMode::TimeAttack) {
    Open(mode);
    ASSERT_TRUE(Manager().isInitialized());
    // The zero point for RunUntil(). Later reloads fall at about 5.01 s, 10.01 s and so on, so the
    // tests look at 4.9 for just before one and at 5.05 for just after.
    initialisedAt = harness.engine().time();
    // Two frames are about 0.033 s at 60 frames a second, which takes the clock past the reload at
    // 0.01 s.
    harness.Step(2);
  }
  AdManager& Manager() const { return *Loader().adManager; }
  // The manager has no banner until the first load has ended, so this may only be used after
  // OpenGame().
  Banner& TheBanner() const { return *Manager().banner; }
  Interstitial& TheInterstitial() const { return *Manager().interstitial; }
  RewardedVideo& Video() const { return *Manager().rewardedVideo; }
  // Steps until the game clock reaches `seconds` after the advertising was initialised.
  void RunUntil(double seconds) {
    while (harness.engine().time() < initialisedAt + seconds) harness.Step();
  }
  Rect CameraRect() const {
    return Util::FindRootObjectByName(harness.engine().scenes(), "Main Camera", "")
        ->GetComponent<Camera>()
        ->pixelRect();
  }
  float ScreenHeight() const { return harness.engine().screen().height(); }
  // The top of the score label, in screen pixels.
  float HudTop() const { return PlaceOnCanvas(*harness.Find("ScoreTxt")).screenRect.y; }
  // Restarts the game and steps until the loader has finished (or the frame limit).
  bool Restart(int frameLimit = 120) {
    // The frame limit is part of what a test checks: with 10 frames the change must go through
    // without waiting for an interstitial.
    Loader().ReloadScene();
    return harness.StepUntil([this] { return !Loader().loading; }, frameLimit);
  }

  // A shown banner that reports `event` goes at the next reload, with a new load.
  void ExpectBannerReloadedAfter(AdEvent event) {
    OpenGame();
    LoadBannerAndRestart();
    RunUntil(5.05);
    ASSERT_TRUE(TheBanner().IsShown());
    ASSERT_TRUE(ads.SendBanner(event));
    RunUntil(9.9);
    EXPECT_EQ(ads.banners[0]->loads, 1);
    EXPECT_TRUE(TheBanner().IsShown());
    RunUntil(10.05);
    EXPECT_EQ(ads.banners[0]->loads, 2);
    EXPECT_FALSE(TheBanner().IsShown());
    EXPECT_FALSE(ads.banners[0]->visible);
    EXPECT_FALSE(Loader().viewportBanner);
    // The running game keeps the strip: its board does not move.
    EXPECT_EQ(CameraRect().height, ScreenHeight() - ads.bannerHeight);
    // The new one shows at the reload after it has loaded.
    ASSERT_TRUE(ads.SendBanner(AdEvent::Loaded));
    RunUntil(15.05);
    EXPECT_TRUE(TheBanner().IsShown());
  }

  // A banner loads during the first game, and a new game holds its strip from the start.
  void LoadBannerAndRestart() {
    ASSERT_TRUE(ads.SendBanner(AdEvent::Loaded));
    ASSERT_TRUE(Restart());
    ASSERT_TRUE(Loader().HoldsBannerStrip());
  }

  // Engine time in seconds, set by OpenGame().
  double initialisedAt = 0.0;
};

TEST_F(AdFlowTest, NothingIsAskedForBeforeTheFirstLoadEnds) {
  ASSERT_TRUE(StartWithoutMode());
  ASSERT_NE(Loader().adManager, nullptr);
  AdManager& manager = Manager();
  // At this point the banner does not exist at all, while the interstitial and the rewarded video
  // exist and are merely marked as needing a load.
  EXPECT_EQ(manager.banner, nullptr);
  ASSERT_NE(manager.interstitial, nullptr);
  EXPECT_TRUE(manager.interstitial->IsLoadNeed());
  EXPECT_TRUE(manager.rewardedVideo->IsLoadNeed());
  EXPECT_EQ(ads.initializeCount, 0);
  EXPECT_EQ(ads.rewarded.loads, 0);
}

TEST_F(AdFlowTest, TheFirstLoadInitialisesEachKindOnce) {
  OpenGame();
  EXPECT_EQ(ads.initializeCount, 1);
  EXPECT_EQ(ads.applicationId, "app-id");
  ASSERT_EQ(ads.banners.size(), 1u);
  EXPECT_EQ(ads.banners[0]->adUnitId, "banner-unit");
  EXPECT_EQ(ads.banners[0]->loads, 1);
  ASSERT_EQ(ads.interstitials.size(), 1u);
  EXPECT_EQ(ads.interstitials[0]->adUnitId, "interstitial-unit");
  EXPECT_EQ(ads.interstitials[0]->loads, 1);
  EXPECT_EQ(ads.rewarded.adUnitId, "rewarded-unit");
  EXPECT_EQ(ads.rewarded.loads, 1);
  Manager().InitAds();  // once per run
  EXPECT_EQ(ads.initializeCount, 1);
}

TEST_F(AdFlowTest, AGameHoldsTheBannersStripFromItsFirstFrameOnceABannerHasLoaded) {
  OpenGame();
  const float hudTop = HudTop();
  // No banner has loaded yet: the whole screen, and one that loads now waits for the next
  // scene rather than move the running game.
  EXPECT_FALSE(Loader().HoldsBannerStrip());
  ASSERT_TRUE(ads.SendBanner(AdEvent::Loaded));
  RunUntil(10.05);
  EXPECT_TRUE(TheBanner().IsLoaded());
  EXPECT_FALSE(TheBanner().IsShown());
  EXPECT_FALSE(ads.banners[0]->visible);
  EXPECT_EQ(CameraRect().height, ScreenHeight());

  ASSERT_TRUE(Restart());
  harness.Step(2);  // the old game unloaded
  const Rect belowBanner{0.0f, 0.0f, 1080.0f, ScreenHeight() - ads.bannerHeight};
  // The strip is there before the banner shows, and the banner takes it without a move.
  EXPECT_FALSE(TheBanner().IsShown());
  EXPECT_EQ(CameraRect(), belowBanner);
  // The interface shrinks with the camera's view: its top stays clear of the banner.
  EXPECT_LT(HudTop(), hudTop);
  EXPECT_LE(PlaceOnCanvas(*harness.Find("ScoreTxt")).screenRect.y +
                PlaceOnCanvas(*harness.Find("ScoreTxt")).screenRect.height,
            ScreenHeight() - ads.bannerHeight);
  const float heldTop = HudTop();
  RunUntil(15.05);
  EXPECT_TRUE(TheBanner().IsShown());
  EXPECT_TRUE(ads.banners[0]->visible);
  EXPECT_EQ(CameraRect(), belowBanner);
  EXPECT_EQ(HudTop(), heldTop);

  // A failure during the game keeps the strip until the scene changes.
  ASSERT_TRUE(ads.SendBanner(AdEvent::FailedToLoad));
  RunUntil(20.05);
  EXPECT_FALSE(TheBanner().IsShown());
  EXPECT_EQ(CameraRect(), belowBanner);
  // A game entered after the failure has none, and the banner that loads then waits.
  ASSERT_TRUE(Restart());
  EXPECT_FALSE(Loader().HoldsBannerStrip());
  EXPECT_EQ(CameraRect().height, ScreenHeight());
  ASSERT_TRUE(ads.SendBanner(AdEvent::Loaded));
  RunUntil(30.05);
  EXPECT_FALSE(TheBanner().IsShown());
  EXPECT_EQ(CameraRect().height, ScreenHeight());
  ASSERT_TRUE(Restart());
  EXPECT_EQ(CameraRect(), belowBanner);
}

TEST_F(AdFlowTest, AFailedBannerIsHiddenAndLoadedAgainAtTheNextReload) {
  ExpectBannerReloadedAfter(AdEvent::FailedToLoad);
}

TEST_F(AdFlowTest, AnOpenedBannerIsHiddenAndLoadedAgainAtTheNextReload) {
  // An opened banner goes the same way as a failed one: it stays until the next reload, then it is
  // hidden and loaded anew.
  ExpectBannerReloadedAfter(AdEvent::Opening);
}

TEST_F(AdFlowTest, ABannerThatNeverLoadsLeavesTheWholeScreenToTheGame) {
  ads.answerLoads = false;
  OpenGame();
  RunUntil(20.05);
  // The first load, then one at every reload: 0.01 s after the first load and every 5 s.
  EXPECT_EQ(ads.banners[0]->loads, 6);
  EXPECT_FALSE(TheBanner().IsShown());
  EXPECT_EQ(CameraRect().height, ScreenHeight());
}

TEST_F(AdFlowTest, ASceneChangeShowsTheLoadedInterstitialOverBlackAndWaitsForItsClose) {
  OpenGame();
  ASSERT_TRUE(ads.SendBanner(AdEvent::Loaded));
  ASSERT_TRUE(ads.SendInterstitial(AdEvent::Loaded));
  RunUntil(5.05);
  // Kept only to compare addresses: it must still be the active scene while the interstitial shows
  // and no longer be it once the change is done.
  Scene* old = harness.engine().scenes().GetActiveScene();
  Loader().ReloadScene();
  ASSERT_TRUE(harness.StepUntil([this] { return TheInterstitial().IsShown(); }, 60));
  EXPECT_EQ(ads.interstitials[0]->shows, 1);
  // 5 s at 60 frames a second, well inside the limit after which the loader gives up waiting.
  harness.Step(300);
  EXPECT_TRUE(Loader().loading);
  EXPECT_EQ(harness.engine().scenes().GetActiveScene(), old);  // not switched while it shows
  // Nothing of the next game runs behind it.
  EXPECT_EQ(harness.engine().scenes().sceneCount(), 2);
  ASSERT_TRUE(ads.SendInterstitial(AdEvent::Closed));
  ASSERT_TRUE(harness.StepUntil([this] { return !Loader().loading; }, 10));
  EXPECT_NE(harness.engine().scenes().GetActiveScene(), old);
  EXPECT_FALSE(TheInterstitial().IsShown());
  EXPECT_EQ(ads.interstitials[0]->loads, 2);  // closing loads the next one at once
  // The banner's viewport carries over to the new scene's camera.
  EXPECT_EQ(CameraRect().height, ScreenHeight() - ads.bannerHeight);
}

TEST_F(AdFlowTest, TheCamerasStayBelowTheBannerAcrossTheWholeWidthWhenTheWindowChanges) {
  OpenGame();
  LoadBannerAndRestart();
  RunUntil(5.05);
  ASSERT_TRUE(TheBanner().IsShown());
  const auto fitted = [this] {
    const Screen& screen = harness.engine().screen();
    const float width = std::round(screen.width());
    const float height = std::round(screen.height());
    return CameraRect() == Rect{0.0f, 0.0f, width, height - ads.bannerHeight};
  };
  ASSERT_TRUE(fitted());
  // Grown, shrunk, turned to landscape (a fullscreen on a wide display), and back.
  for (const auto& [width, height] :
       std::vector<std::pair<int, int>>{{1440, 2560}, {540, 960}, {1920, 1080}, {1080, 1920}}) {
    harness.ResizeOutput(width, height);
    harness.Step();
    EXPECT_TRUE(fitted()) << width << " x " << height << ": " << CameraRect().width << " x "
                          << CameraRect().height;
  }
  // A new scene takes the rule along at its own size.
  harness.ResizeOutput(720, 1280);
  ASSERT_TRUE(Restart());
  EXPECT_TRUE(fitted());
  // Without the banner (after a failure, from the next scene on) the cameras have the whole
  // screen, whatever its size.
  ASSERT_TRUE(ads.SendBanner(AdEvent::FailedToLoad));
  RunUntil(10.05);
  ASSERT_FALSE(TheBanner().IsShown());
  ASSERT_TRUE(Restart());
  harness.ResizeOutput(1080, 1920);
  harness.Step();
  EXPECT_EQ(CameraRect(), (Rect{0.0f, 0.0f, 1080.0f, 1920.0f}));
}

TEST_F(AdFlowTest, ASceneChangeWithoutALoadedInterstitialGoesStraightOn) {
  OpenGame();
  // Ten frames leave no room for a wait, so the loader must not hold the change for an
  // interstitial that has yet to load.
  ASSERT_TRUE(Restart(10));
  EXPECT_EQ(ads.interstitials[0]->shows, 0);
}

TEST_F(AdFlowTest, AnInterstitialThatNeverClosesHoldsTheSceneChangeForThirtySecondsAtMost) {
  OpenGame();
  ASSERT_TRUE(ads.SendInterstitial(AdEvent::Loaded));
  harness.Step();
  Loader().ReloadScene();
  ASSERT_TRUE(harness.StepUntil([this] { return TheInterstitial().IsShown(); }, 60));
  const double shownAt = harness.engine().time();
  ASSERT_TRUE(harness.StepUntil([this] { return !Loader().loading; }, 31 * 60));
  EXPECT_GE(harness.engine().time() - shownAt, SceneLoadManager::kInterstitialWaitLimit);
  // It is given up: a fresh one is asked for, and the next change does not wait for the old.
  EXPECT_FALSE(TheInterstitial().IsShown());
  EXPECT_TRUE(ads.interstitials[0]->destroyed);
  ASSERT_EQ(ads.interstitials.size(), 2u);
  EXPECT_EQ(ads.interstitials[1]->loads, 1);
  ASSERT_TRUE(Restart(10));
}

TEST_F(AdFlowTest, WithAdRemovalOnOnlyRewardedVideosAreAskedFor) {
  // Switched on before the first load, so no banner or interstitial is ever created on the
  // client's side.
  AdRemove::Enable();
  OpenGame();
  RunUntil(10.05);
  EXPECT_TRUE(ads.banners.empty());
  EXPECT_TRUE(ads.interstitials.empty());
  EXPECT_EQ(ads.rewarded.loads, 1);
  EXPECT_EQ(CameraRect().height, ScreenHeight());
  ASSERT_TRUE(Restart(10));
  ads.SendRewarded(AdEvent::Loaded);
  harness.Step();
  EXPECT_TRUE(Video().IsLoaded());
}

TEST_F(AdFlowTest, AdRemovalBoughtDuringTheRunTakesTheBannerAndTheWaitingInterstitialAway) {
  OpenGame();
  LoadBannerAndRestart();
  ASSERT_TRUE(ads.SendInterstitial(AdEvent::Loaded));
  RunUntil(5.05);
  ASSERT_TRUE(TheBanner().IsShown());
  ASSERT_TRUE(TheInterstitial().IsLoaded());
  AdRemove::Enable();
  harness.Step();
  EXPECT_FALSE(TheBanner().IsShown());
  EXPECT_TRUE(ads.banners[0]->destroyed);
  EXPECT_EQ(CameraRect().height, ScreenHeight());
  EXPECT_FALSE(TheInterstitial().IsLoaded());
  EXPECT_TRUE(ads.interstitials[0]->destroyed);
  RunUntil(20.05);
  EXPECT_EQ(ads.banners.size(), 1u);
  EXPECT_EQ(ads.BannerLoads() + ads.InterstitialLoads(), 2);  // nothing more is loaded
  ASSERT_TRUE(Restart(10));
  EXPECT_EQ(ads.interstitials[0]->shows, 0);
}

TEST_F(AdFlowTest, TheLoaderShowsNoInterstitialOnceAdRemovalIsOn) {
  OpenGame();
  ASSERT_TRUE(ads.SendInterstitial(AdEvent::Loaded));
  harness.Step();
  // Bought in the very frame of the scene change, before the coordinator has seen it.
  AdRemove::Enable();
  ASSERT_TRUE(Restart(10));
  EXPECT_EQ(ads.interstitials[0]->shows, 0);
}

TEST_F(AdFlowTest, OneInterstitialLoadAtATimeAndAFailureIsRetriedAtEveryReload) {
  OpenGame();
  ASSERT_TRUE(ads.SendInterstitial(AdEvent::FailedToLoad));
  // The failure was reported after the first load, so the reload at about 5.01 s starts the second
  // one.
  RunUntil(5.05);
  EXPECT_EQ(ads.InterstitialLoads(), 2);
  // That load has not answered: the next reload starts none beside it.
  RunUntil(10.05);
  EXPECT_EQ(ads.InterstitialLoads(), 2);
  ASSERT_TRUE(ads.SendInterstitial(AdEvent::FailedToLoad));
  RunUntil(15.05);
  EXPECT_EQ(ads.InterstitialLoads(), 3);
  ASSERT_TRUE(ads.SendInterstitial(AdEvent::Loaded));
  // Two more reloads pass, at about 20.01 and 25.01 s, and both leave the loaded interstitial
  // alone.
  RunUntil(25.05);
  EXPECT_EQ(ads.InterstitialLoads(), 3);
  EXPECT_TRUE(TheInterstitial().IsLoaded());
}

TEST_F(AdFlowTest, ARewardedVideoPaysTenCreditsPerRewardAndLoadsOnceAfterClosingAndLeaving) {
  OpenGame();
  const std::int32_t before = Currency::GetBalance();
  ads.SendRewarded(AdEvent::Loaded);
  harness.Step();
  ASSERT_TRUE(Video().IsLoaded());
  Video().Show();
  EXPECT_TRUE(Video().IsShown());
  // All five notifications arrive before the next step, which then has to work through them
  // together: one reward is paid, and closing and leaving lead to one new load between them.
  for (const AdEvent event : {AdEvent::Opening, AdEvent::Started, AdEvent::Rewarded,
                              AdEvent::Closed, AdEvent::LeavingApplication}) {
    ads.SendRewarded(event);
  }
  harness.Step();
  EXPECT_EQ(Currency::GetBalance(), before + RewardedVideo::REWARD_AMOUNT);
  EXPECT_EQ(RewardedVideo::REWARD_AMOUNT, 10);
  EXPECT_EQ(ads.rewarded.loads, 2);  // closed and leaving: one load
  EXPECT_FALSE(Video().IsShown());
  EXPECT_FALSE(Video().IsLoaded());

  // Closed early: no reward.
  ads.SendRewarded(AdEvent::Loaded);
  harness.Step();
  Video().Show();
  ads.SendRewarded(AdEvent::Opening);
  ads.SendRewarded(AdEvent::Closed);
  harness.Step();
  // Still the ten credits of the first video; opening and closing alone pay nothing.
  EXPECT_EQ(Currency::GetBalance(), before + RewardedVideo::REWARD_AMOUNT);
  // The early close asks for the next video all the same.
  EXPECT_EQ(ads.rewarded.loads, 3);
}

TEST_F(AdFlowTest, AWatchedRewardedVideoShowsItsCreditsOverTheMenusBalanceOnceClosed) {
  RegisterGameScenes(harness.engine().scenes(), ScenesSetup(GameMode::None));
  ASSERT_TRUE(harness.Start({kStartSceneName}));
  ASSERT_TRUE(harness.StepUntil([this] { return harness.Find("WatchRewardedVideoBtn"); }, 60));
  harness.Step(2);
  ads.SendRewarded(AdEvent::Loaded);
  harness.Step();
  Video().Show();
  ASSERT_TRUE(Video().IsShown());
  for (const AdEvent event : {AdEvent::Opening, AdEvent::Started, AdEvent::Rewarded}) {
    ads.SendRewarded(event);
  }
  harness.Step(2);
  // Not behind the video's card.
  EXPECT_EQ(harness.Find("RewardGainTxt"), nullptr);
  ads.SendRewarded(AdEvent::Closed);
  harness.Step(2);
  const SceneObject* gain = harness.Find("RewardGainTxt");
  ASSERT_NE(gain, nullptr);
  EXPECT_EQ(gain->GetComponent<TextLabel>()->text, "+10 credits");
  const Vector2 balance = PlaceOnCanvas(*harness.Find("CurrencyTxt")).rect.center();
  EXPECT_NEAR(PlaceOnCanvas(*gain).rect.center().x, balance.x, 1.0f);
  // It rises from the balance and goes; a second frame shows it no more than once.
  // The height over the balance, which may move with the menu meanwhile.
  const auto over = [&] {
    return PlaceOnCanvas(*gain).rect.center().y -
           PlaceOnCanvas(*harness.Find("CurrencyTxt")).rect.center().y;
  };
  float lastOver = over();
  ASSERT_TRUE(harness.StepUntil(
      [&] {
        if (harness.Find("RewardGainTxt") == nullptr) return true;
        lastOver = over();
        return false;
      },
      90));
  EXPECT_GT(lastOver, 30.0f);
  harness.Step(30);
  EXPECT_EQ(harness.Find("RewardGainTxt"), nullptr);
}

TEST_F(AdFlowTest, AFailedRewardedVideoIsLoadedAgainAtTheNextReload) {
  OpenGame();
  ads.SendRewarded(AdEvent::FailedToLoad);
  // Unlike a close, which asks for the next video at once, a failure waits for the reload at about
  // 5.01 s.
  RunUntil(4.9);
  EXPECT_EQ(ads.rewarded.loads, 1);
  RunUntil(5.05);
  EXPECT_EQ(ads.rewarded.loads, 2);
}

TEST_F(AdFlowTest, TheWatchButtonShowsALoadedRewardedVideoAndOtherwiseDoesNothing) {
  OpenGame();
  auto* button = harness.engine()
                     .scenes()
                     .GetActiveScene()
                     ->CreateObject("Watch")
                     ->AddComponent<WatchRewardedVideoBtn>();
  // Nothing here assigns the manager: the new script has to find it by itself within this frame.
  harness.Step();
  ASSERT_EQ(button->adManager, &Manager());
  button->WatchRewardedVideoAction();
  // No video has loaded yet, so the press must not reach the client.
  EXPECT_EQ(ads.rewarded.shows, 0);
  EXPECT_FALSE(Video().IsShown());
  ads.SendRewarded(AdEvent::Loaded);
  harness.Step();
  button->WatchRewardedVideoAction();
  EXPECT_EQ(ads.rewarded.shows, 1);
  EXPECT_TRUE(Video().IsShown());
}

TEST_F(AdFlowTest, TheDumpTellsWhichAdvertisementIsShown) {
  OpenGame();
  const auto dumped = [this](const std::string& key) {
    const std::string dump = StateDumpJson(harness.engine());
    if (dump.find("\"" + key + "\":true") != std::string::npos) return true;
    EXPECT_NE(dump.find("\"" + key + "\":false"), std::string::npos) << dump;
    return false;
  };
  EXPECT_FALSE(dumped("banner_shown"));
  LoadBannerAndRestart();
  ASSERT_TRUE(ads.SendInterstitial(AdEvent::Loaded));
  ads.SendRewarded(AdEvent::Loaded);
  RunUntil(5.05);
  EXPECT_TRUE(dumped("banner_shown"));
  EXPECT_FALSE(dumped("interstitial_shown"));
  Loader().ReloadScene();
  ASSERT_TRUE(harness.StepUntil([this] { return TheInterstitial().IsShown(); }, 60));
  EXPECT_TRUE(dumped("interstitial_shown"));
  ASSERT_TRUE(ads.SendInterstitial(AdEvent::Closed));
  ASSERT_TRUE(harness.StepUntil([this] { return !Loader().loading; }, 10));
  EXPECT_FALSE(dumped("interstitial_shown"));
  EXPECT_FALSE(dumped("rewarded_shown"));
  Video().Show();
  EXPECT_TRUE(dumped("rewarded_shown"));
  ads.SendRewarded(AdEvent::Closed);
  harness.Step();
  EXPECT_FALSE(dumped("rewarded_shown"));
}

}  // namespace
}  // namespace vantrel::testing
