#include "platform/services/scripted_ad_client.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantrel {
namespace {

// Banner events go to the newest banner not yet destroyed: b2 first, then b1 once b2 is gone. With
// none left, SendBanner returns false.
TEST(ScriptedAdClient, SendsWhatTheTestAsksForOnThePump) {
  ScriptedAdClient client;
  std::vector<std::string> log;
  auto first = client.CreateBanner("b1");
  auto second = client.CreateBanner("b2");
  first->handlers.onAdLoaded = [&] { log.push_back("first loaded"); };
  second->handlers.onAdLoaded = [&] { log.push_back("second loaded"); };
  second->handlers.onAdFailedToLoad = [&](const std::string& reason) { log.push_back(reason); };
  EXPECT_FALSE(client.HasWork());
  ASSERT_TRUE(client.SendBanner(AdEvent::Loaded));
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(client.HasWork());
  client.Pump();
  EXPECT_FALSE(client.HasWork());
  EXPECT_EQ(log, std::vector<std::string>{"second loaded"});  // the newest banner

  second->Destroy();
  ASSERT_TRUE(client.SendBanner(AdEvent::Loaded));
  client.Pump();
  EXPECT_EQ(log.back(), "first loaded");
  first->Destroy();
  EXPECT_FALSE(client.SendBanner(AdEvent::Loaded));
  EXPECT_EQ(client.LiveBanners(), 0);
  // The record of a destroyed banner stays in the list, so its index remains valid.
  EXPECT_EQ(client.banners[1]->adUnitId, "b2");
}

TEST(ScriptedAdClient, AnAdvertisementGoneBeforeThePumpHearsNothing) {
  ScriptedAdClient client;
  int closed = 0;
  auto interstitial = client.CreateInterstitial("i");
  interstitial->handlers.onAdClosed = [&] { ++closed; };
  ASSERT_TRUE(client.SendInterstitial(AdEvent::Closed));
  // The event is already queued when its ad goes away; the pump must then skip it and not call a
  // handler of a dead object.
  interstitial.reset();
  client.Pump();
  EXPECT_EQ(closed, 0);
}

TEST(ScriptedAdClient, AnswersLoadsWhenToldToAndRecordsEveryCall) {
  ScriptedAdClient client;
  // With this off, LoadAd is answered by a failure with the reason "no fill", delivered on the
  // pump ahead of the reward queued after it.
  client.answerLoads = false;
  std::vector<std::string> log;
  RewardedVideoAd& video = client.rewardedVideo();
  EXPECT_EQ(&video, &client.rewardedVideo());  // one for the whole application
  video.handlers.onAdFailedToLoad = [&](const std::string& reason) { log.push_back(reason); };
  video.handlers.onAdRewarded = [&] { log.push_back("rewarded"); };
  video.LoadAd({}, "rv");
  video.Show();
  client.SendRewarded(AdEvent::Rewarded);
  client.Pump();
  EXPECT_EQ(log, (std::vector<std::string>{"no fill", "rewarded"}));
  EXPECT_EQ(client.rewarded.adUnitId, "rv");
  EXPECT_EQ(client.rewarded.loads, 1);
  EXPECT_EQ(client.rewarded.shows, 1);

  auto banner = client.CreateBanner("b");
  banner->Show();
  EXPECT_TRUE(client.banners[0]->visible);
  banner->Hide();
  EXPECT_FALSE(client.banners[0]->visible);
  client.Initialize("app");
  EXPECT_EQ(client.initializeCount, 1);
  EXPECT_EQ(client.applicationId, "app");
}

}  // namespace
}  // namespace vantrel
