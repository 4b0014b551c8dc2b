/*
 * Drives house advertisements through whole scenes and checks where a press leads: from the menu
 * straight to the store or a mode, from a running game to a paused menu with an offer, and from a
 * finished game straight to the new one. The tests call OpenPromoted in place of a real press,
 * then step frames until the loader and the game reach the expected state. Scripted ads are loaded
 * beforehand where a test must show that no interstitial appears.
 */
#include <gtest/gtest.h>

#include "economy/ad_remove.h"
#include "economy/currency.h"
#include "menu_flow_fixture.h"
#include "modes/game_mode_manager.h"
#include "platform/engine/camera.h"
#include "platform/services/scripted_ad_client.h"
#include "rules/safe_memory.h"
#include "scenes/house_ads.h"
#include "shell/ad_manager.h"
#include "shell/menu_opener.h"
#include "shell/scaling_object_controller.h"

namespace vantrel::testing {
namespace {

using HouseAdsFlowTest = SceneFlowTest;

TEST_F(HouseAdsFlowTest, EveryHouseAdvertisementOpensWhatItPromotes) {
  OpenMenu();
  const auto promotes = [](const std::string& promoted) {
    for (const HouseAd& ad : MakeHouseAds()) {
      if (ad.promoted == promoted) return true;
    }
    return false;
  };
  for (const char* promoted : {"TimeAttack", "LimitedTurns", "Tutorial", "Store"}) {
    EXPECT_TRUE(promotes(promoted)) << promoted;
  }
  // In the menu, the store's advertisement opens the store.
  OpenPromoted(harness.engine().scenes(), "Store");
  ASSERT_TRUE(harness.StepUntil(
      [this] {
        const SceneObject* store = harness.Find("StorePanel");
        return store != nullptr && store->GetComponent<ScalingObjectController>()->IsFullyShown();
      },
      120));
  // A mode's starts a game of that mode.
  OpenPromoted(harness.engine().scenes(), "LimitedTurns");
  // Game() can be empty while scenes change, so it is tested first; the mode is read only once the
  // loader has finished as well.
  ASSERT_TRUE(harness.StepUntil([this] { return Game().has_value() && !Loader().loading; }, 120));
  EXPECT_EQ(GameModeManager::mode, GameMode::LimitedTurns);
  // In a game, the store's leads back to the menu, where the store is, once its offer is taken.
  ASSERT_TRUE(harness.StepUntil([this] { return Game()->ready->ready; }, 600));
  OpenPromoted(harness.engine().scenes(), "Store");
  ASSERT_TRUE(harness.StepUntil([this] { return Game()->menu->open; }, 120));
  EXPECT_EQ(harness.LabelText("PromotedTxt"), "The advertisement leads to the Store");
  ASSERT_TRUE(harness.ClickButton("PromotedBtn"));
  ASSERT_TRUE(harness.StepUntil(
      [this] { return Loader().currentScene == "Menu" && !Loader().loading; }, 300));
  OpenPromoted(harness.engine().scenes(), "Nothing");  // what the game does not have: nothing
  // A few frames pass before the check, so that a load started with a delay would be noticed too.
  harness.Step(5);
  EXPECT_FALSE(Loader().loading);
}

TEST_F(HouseAdsFlowTest, ABannerPressInARunningGamePausesItAndOffersToGoThere) {
  OpenMenu();
  StartGame("TimeAttackBtn");
  // The interstitial has to be loaded before the offer is taken. Otherwise the count of zero shows
  // at the end would prove nothing, as there would be no advertisement to show.
  ASSERT_TRUE(ads.SendInterstitial(AdEvent::Loaded));
  harness.Step();
  ASSERT_TRUE(Loader().adManager->interstitial->IsLoaded());
  const BoardController* oldBoard = Game()->board;
  OpenPromoted(harness.engine().scenes(), "LimitedTurns");
  ASSERT_TRUE(harness.StepUntil([this] { return Game()->menu->open; }, 120));
  // The game stands still under its menu, which names what the advertisement promotes.
  EXPECT_FALSE(Loader().loading);
  EXPECT_EQ(harness.LabelText("PromotedTxt"), "The advertisement leads to Limited Turns");
  EXPECT_EQ(harness.LabelText("PromotedBtn"), "Go there");
  EXPECT_TRUE(harness.Find("ResumeBtn") != nullptr);
  // The stored time is the evidence of the pause: after 360 more steps it must be unchanged, and
  // the board must still be the same object.
  const std::int32_t time = SafeMemory::GetInt("time");
  harness.Step(6 * 60);
  EXPECT_EQ(SafeMemory::GetInt("time"), time);
  EXPECT_EQ(Game()->board, oldBoard);
  // Each comparison adds 0 or 1, so this counts the failed games reported so far. It is called
  // twice: 0 while the game is only paused, and 1 once going there has given it up.
  const auto failures = [this] {
    int failed = 0;
    for (const auto& e : Events<ProgressionEvent>()) failed += e.status == ProgressionStatus::Fail;
    return failed;
  };
  EXPECT_EQ(failures(), 0);

  // Going there gives the game up, as Main Menu does, and shows no interstitial.
  ASSERT_TRUE(harness.ClickButton("PromotedBtn"));
  harness.Step();
  EXPECT_LT(HudScale("MenuBtn").x, 1.0f);  // the HUD shrinks as the menu slides away
  ASSERT_TRUE(harness.StepUntil(
      [&] { return Game() && Game()->board != oldBoard && !Loader().loading; }, 600));
  EXPECT_EQ(failures(), 1);
  EXPECT_EQ(GameModeManager::mode, GameMode::LimitedTurns);
  EXPECT_EQ(ads.interstitials[0]->shows, 0);
  EXPECT_TRUE(Events<DesignEvent>().empty());
}

TEST_F(HouseAdsFlowTest, ResumeTakesTheOfferAwayAndAFinishedGameGoesStraightThere) {
  OpenMenu();
  StartGame("TimeAttackBtn");
  OpenPromoted(harness.engine().scenes(), "Tutorial");
  ASSERT_TRUE(harness.StepUntil([this] { return Game()->menu->open; }, 120));
  ASSERT_TRUE(harness.ClickButton("ResumeBtn"));
  StepUntilBoardWaits();
  OpenInGameMenu();
  // The menu is opened a second time because the offer must be gone from the next menu, not merely
  // hidden along with the one that Resume closed.
  EXPECT_EQ(harness.Find("PromotedBtn"), nullptr);
  ASSERT_TRUE(harness.ClickButton("ResumeBtn"));
  StepUntilBoardWaits();
  ASSERT_TRUE(harness.ClickButton("EndGameBtn"));
  ASSERT_TRUE(harness.ClickButton("EndGameBtn"));
  ASSERT_TRUE(harness.StepUntil([this] { return Game()->menu->finalScoreShown; }, 900));
  ASSERT_TRUE(ads.SendInterstitial(AdEvent::Loaded));
  harness.Step();
  OpenPromoted(harness.engine().scenes(), "Tutorial");
  // No frame is stepped between the call and this check, so the load has to start within
  // OpenPromoted itself. With the final score shown there is no game left to pause and no offer to
  // confirm.
  EXPECT_TRUE(Loader().loading);
  ASSERT_TRUE(harness.StepUntil([this] { return !Loader().loading; }, 300));
  EXPECT_EQ(GameModeManager::mode, GameMode::Tutorial);
  EXPECT_EQ(ads.interstitials[0]->shows, 0);
}

TEST_F(HouseAdsFlowTest,
       AdRemovalBoughtInTheStoreTakesTheBannerAwayAtOnceAndNoInterstitialFollows) {
  // The balance is raised first so that the purchase further down can be paid for.
  Currency::ChangeBalance(1000);
  OpenMenu();
  AdManager& manager = *Loader().adManager;
  ASSERT_TRUE(ads.SendBanner(AdEvent::Loaded));
  ASSERT_TRUE(ads.SendInterstitial(AdEvent::Loaded));
  harness.Step(6 * 60);
  ASSERT_TRUE(manager.banner->IsShown());
  ASSERT_TRUE(manager.interstitial->IsLoaded());
  // A lambda rather than a stored value, since the rectangle is read twice: shorter than the
  // screen while the banner is shown, and exactly the screen's height one step after the purchase.
  const auto menuCamera = [this] {
    return Util::FindRootObjectByName(harness.engine().scenes(), "Main Camera", "")
        ->GetComponent<Camera>()
        ->pixelRect();
  };
  EXPECT_LT(menuCamera().height, harness.engine().screen().height());

  ASSERT_TRUE(harness.ClickButton("StoreBtn"));
  ASSERT_TRUE(harness.StepUntil(
      [this] {
        const SceneObject* store = harness.Find("StorePanel");
        return store != nullptr && store->GetComponent<ScalingObjectController>()->IsFullyShown();
      },
      120));
  ASSERT_TRUE(harness.ClickButton("AdRemoveBtn"));
  harness.Step();
  ASSERT_TRUE(AdRemove::Get());
  EXPECT_FALSE(manager.banner->IsShown());
  EXPECT_TRUE(ads.banners[0]->destroyed);
  EXPECT_EQ(menuCamera().height, harness.engine().screen().height());
  EXPECT_FALSE(manager.interstitial->IsLoaded());

  // Starts a game directly through the loader to show that the change of scene brings up no
  // interstitial. One had been loaded before the purchase, so the zero below comes from the
  // removal and not from a lack of advertisements.
  Loader().WrapLoadScene("Game", GameMode::TimeAttack);
  ASSERT_TRUE(harness.StepUntil([this] { return !Loader().loading; }, 30));
  EXPECT_EQ(ads.interstitials[0]->shows, 0);
}

}  // namespace
}  // namespace vantrel::testing
