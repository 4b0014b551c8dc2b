/*
 * Drives the store through a stepped engine: clicks open it from the main menu, buy goods, show
 * the result in the info tab and lead back. After the animations settle, the tests compare
 * balance, stocks, storage, labels and recorded analytics events. Much of it is about timing, with
 * taps arriving while a panel still scales, and about saving, as a purchase is reported only once
 * it is on disk. Storage has to be open before the menu is built, and helpers that click expect
 * the panel holding the button to be shown.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "board/tile_view.h"
#include "economy/ad_remove.h"
#include "economy/currency.h"
#include "economy/power_ups.h"
#include "economy_test_support.h"
#include "persistence/storage.h"
#include "platform/engine/harness.h"
#include "platform/engine/renderers.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/ui_rect.h"
#include "platform/log/log.h"
#include "scenes/store_panel.h"
#include "shell/close_store_info_btn.h"
#include "shell/scaling_object_controller.h"
#include "shell/store_manager.h"
#include "shell/store_opener.h"

namespace vantrel {
namespace {

using testing::EconomyTest;

// The order of every stock vector in these tests, so {0, 0, 1, 0} means one bomb. Buying the set
// reports its sources in this order too.
constexpr const char* kStockKeys[] = {"regenLeft", "overtimeLeft", "bombLeft", "wrongMoveLeft"};
// Comfortably more than one scaling of 0.5 s at 60 frames a second.
constexpr int kSettleFrames = 120;

// The credits spent on a purchase. The amount is the price as a positive number; the flow
// direction alone marks it as spending.
ResourceEvent Sink(float price, const char* itemId) {
  return {ResourceFlow::Sink, "credits", price, "purchase", itemId};
}

// The goods gained: the stock key takes the place of the currency, and the amount is one unit. The
// set therefore gives four of these after its single sink.
ResourceEvent PowerUpSource(const char* stockKey) {
  return {ResourceFlow::Source, stockKey, 1.0f, "purchase", "powerUp"};
}

const DesignEvent kStoreOpened{"Button:Store:Open"};

// The store panel built on a menu canvas beside a stand-in main menu panel with its store
// button, driven by clicks through the pointer.
class StoreTest : public EconomyTest {
 protected:
  // The base opens storage and connects the economy first, so the scripts of the menu find both
  // when they are created.
  void SetUp() override {
    EconomyTest::SetUp();
    BuildMenu();
  }

  // A new menu scene in a new engine, as after a restart of the game.
  void BuildMenu() {
    // The new engine replaces the old one together with its scene, so pointers taken from the
    // earlier menu must not be used after this call.
    harness = std::make_unique<Harness>();
    harness->Register("Menu", [this](Scene& scene) {
      SceneObject* canvas = scene.CreateObject("MenuCanvas");
      canvas->AddComponent<Canvas>();
      canvas->AddComponent<UiRect>()->size = {1080.0f, 1920.0f};
      SceneObject* panel = canvas->CreateChild("MainMenuPanel");
      panel->AddComponent<UiRect>()->size = {1080.0f, 1920.0f};
      // Kept in a member because the store panel built below needs it, and the tests ask it
      // whether the menu is shown. The scene owns it, not the fixture.
      mainMenu = panel->AddComponent<ScalingObjectController>();
      SceneObject* storeBtn = panel->CreateChild("StoreBtn");
      auto* rect = storeBtn->AddComponent<UiRect>();
      rect->size = {640.0f, 150.0f};
      rect->offset = {0.0f, -370.0f};
      store = BuildStorePanel(*canvas, *storeBtn, *mainMenu, &analytics);
    });
    ASSERT_TRUE(harness->Start({"Menu"}));
    harness->Step();
  }

  SceneObject& StorePanel() const { return store.storePanel->sceneObject(); }
  SceneObject& InfoTab() const { return store.infoTab->sceneObject(); }
  SceneObject& MainMenu() const { return mainMenu->sceneObject(); }

  // Changing panels involves more than one scaling, so all three controllers must be idle before a
  // test looks at the result.
  bool Settled() const {
    return !store.storePanel->IsScaling() && !store.infoTab->IsScaling() && !mainMenu->IsScaling();
  }
  void Settle() {
    // The frame count is a limit that turns a scaling that never ends into a failure. A failed
    // ASSERT leaves only this helper; the calling test runs on with the failure recorded.
    ASSERT_TRUE(harness->StepUntil([this] { return Settled(); }, kSettleFrames));
  }

  void SetBalance(std::int32_t balance) {
    // ChangeBalance takes a difference, so the wanted balance is turned into one: from 15 to 40 it
    // passes 25. Clearing the events afterwards keeps this setup out of what a test compares.
    Currency::ChangeBalance(balance - Currency::GetBalance());
    analytics.events.clear();
  }

  void Click(const char* name) { ASSERT_TRUE(harness->ClickButton(name)) << name; }
  void OpenStore() {
    Click("StoreBtn");
    Settle();
    ASSERT_TRUE(store.storePanel->IsFullyShown());
  }
  void CloseInfoTab() {
    Click("CloseStoreInfoBtn");
    Settle();
  }

  // Reads through PowerUps, as the game does, so a stock not used before is loaded by this call.
  std::vector<std::int32_t> Stocks() const {
    std::vector<std::int32_t> stocks;
    for (const char* key : kStockKeys) stocks.push_back(PowerUps::GetPowerUpLeft(key));
    return stocks;
  }
  // Reads storage directly, past the value store, to show that a purchase was really written. A
  // key that was never stored counts as 0.
  std::vector<std::int32_t> StoredStocks() const {
    std::vector<std::int32_t> stocks;
    for (const char* key : kStockKeys) stocks.push_back(Storage::GetSafeInt(key, 0));
    return stocks;
  }

  std::unique_ptr<Harness> harness;
  ScalingObjectController* mainMenu = nullptr;
  StorePanelParts store;
};

// One purchase button pressed at one balance.
struct PurchaseCase {
  // Becomes the last part of the test's name, so it must be unique and made of letters, digits and
  // underscores.
  const char* name;
  const char* button;
  std::int32_t balance;
  bool bought;
  // The info tab's line under the result.
  const char* detail;
  std::int32_t balanceAfter;
  // Regenerate, Overtime, Bomb, Wrong Move.
  std::vector<std::int32_t> stocksAfter;
  std::vector<AnalyticsEvent> events;
  // Has a default so that only the case that buys the ad removal needs to name it.
  bool adsRemoved = false;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in a failure instead of
// the raw bytes of the struct.
void PrintTo(const PurchaseCase& purchase, std::ostream* out) { *out << purchase.name; }

class StorePurchaseTest : public StoreTest, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(StorePurchaseTest, ChangesTheGoodsAndShowsTheResultInTheInfoTab) {
  const PurchaseCase& purchase = GetParam();
  // Set before the store opens, so the panel comes up with the balance under test.
  SetBalance(purchase.balance);
  OpenStore();
  // Opening the store sent an event of its own; dropping it leaves just those of the purchase to
  // compare.
  analytics.events.clear();

  Click(purchase.button);
  Settle();

  EXPECT_EQ(Currency::GetBalance(), purchase.balanceAfter);
  // The default of -1 cannot pass for a balance, so a value missing from storage fails even where
  // 0 would be expected.
  EXPECT_EQ(Storage::GetSafeInt("balance", -1), purchase.balanceAfter);
  EXPECT_EQ(Stocks(), purchase.stocksAfter);
  if (purchase.bought) {
    EXPECT_EQ(StoredStocks(), purchase.stocksAfter);
  }
  EXPECT_EQ(AdRemove::Get(), purchase.adsRemoved);
  EXPECT_EQ(analytics.events, purchase.events);
  // The result state: the store shrunk to nothing but still there, the info tab grown.
  EXPECT_EQ(harness->LabelText("InfoTabTxt"),
            purchase.bought ? "Purchase successful" : "Not enough credits");
  EXPECT_EQ(harness->LabelText("InfoTabDetailTxt"), purchase.detail);
  EXPECT_TRUE(store.infoTab->IsFullyShown());
  EXPECT_TRUE(StorePanel().activeSelf());
  EXPECT_EQ(StorePanel().transform().localScale(), TileView::SPAWN_SIZE);
  EXPECT_FALSE(MainMenu().activeSelf());

  // The balance label of the store keeps up by itself.
  CloseInfoTab();
  // The label is not updated by the purchase call itself, so it gets a quarter of a second to
  // catch up before it is read.
  harness->Step(15);
  EXPECT_EQ(harness->LabelText("StoreBalanceTxt"), std::to_string(purchase.balanceAfter));
}

// Every good is tried on both sides of its limit. A balance equal to the price is not enough: at
// 15 credits a power-up costing 15 is refused and the tab asks for 16, while 16 credits buy it and
// leave 1. A refusal changes nothing and sends no event; a purchase sends the sink first and then
// what was gained.
INSTANTIATE_TEST_SUITE_P(
    EveryGood, StorePurchaseTest,
    ::testing::Values(PurchaseCase{"RegenerateAtItsPrice",
                                   "BuyRegenBtn",
                                   15,
                                   false,
                                   "You need 16 credits; you have 15",
                                   15,
                                   {0, 0, 0, 0},
                                   {}},
                      PurchaseCase{"RegenerateAboveItsPrice",
                                   "BuyRegenBtn",
                                   16,
                                   true,
                                   "+1 Regenerate",
                                   1,
                                   {1, 0, 0, 0},
                                   {Sink(15, "powerup"), PowerUpSource("regenLeft")}},
                      PurchaseCase{"OvertimeAtItsPrice",
                                   "BuyOvertimeBtn",
                                   15,
                                   false,
                                   "You need 16 credits; you have 15",
                                   15,
                                   {0, 0, 0, 0},
                                   {}},
                      PurchaseCase{"OvertimeAboveItsPrice",
                                   "BuyOvertimeBtn",
                                   16,
                                   true,
                                   "+1 Overtime",
                                   1,
                                   {0, 1, 0, 0},
                                   {Sink(15, "powerup"), PowerUpSource("overtimeLeft")}},
                      PurchaseCase{"BombAtItsPrice",
                                   "BuyBombBtn",
                                   15,
                                   false,
                                   "You need 16 credits; you have 15",
                                   15,
                                   {0, 0, 0, 0},
                                   {}},
                      PurchaseCase{"BombAboveItsPrice",
                                   "BuyBombBtn",
                                   16,
                                   true,
                                   "+1 Bomb",
                                   1,
                                   {0, 0, 1, 0},
                                   {Sink(15, "powerup"), PowerUpSource("bombLeft")}},
                      PurchaseCase{"WrongMoveAtItsPrice",
                                   "BuyWrongMoveBtn",
                                   15,
                                   false,
                                   "You need 16 credits; you have 15",
                                   15,
                                   {0, 0, 0, 0},
                                   {}},
                      PurchaseCase{"WrongMoveAboveItsPrice",
                                   "BuyWrongMoveBtn",
                                   16,
                                   true,
                                   "+1 Wrong Move",
                                   1,
                                   {0, 0, 0, 1},
                                   {Sink(15, "powerup"), PowerUpSource("wrongMoveLeft")}},
                      PurchaseCase{"SetAtItsPrice",
                                   "BuySetBtn",
                                   50,
                                   false,
                                   "You need 51 credits; you have 50",
                                   50,
                                   {0, 0, 0, 0},
                                   {}},
                      PurchaseCase{"SetAboveItsPrice",
                                   "BuySetBtn",
                                   60,
                                   true,
                                   "+1 of each power-up",
                                   10,
                                   {1, 1, 1, 1},
                                   {Sink(50, "powerupset"), PowerUpSource("regenLeft"),
                                    PowerUpSource("overtimeLeft"), PowerUpSource("bombLeft"),
                                    PowerUpSource("wrongMoveLeft")}},
                      PurchaseCase{"AdRemovalAtItsPrice",
                                   "AdRemoveBtn",
                                   750,
                                   false,
                                   "You need 751 credits; you have 750",
                                   750,
                                   {0, 0, 0, 0},
                                   {}},
                      PurchaseCase{"AdRemovalAboveItsPrice",
                                   "AdRemoveBtn",
                                   751,
                                   true,
                                   "Ads removed",
                                   1,
                                   {0, 0, 0, 0},
                                   {Sink(750, "adblock"), DesignEvent{"Ad:Block:On"}},
                                   true}),
    [](const ::testing::TestParamInfo<PurchaseCase>& purchase) { return purchase.param.name; });

// While the preferences cannot be saved a purchase is told to nobody; the save that
// succeeds later holds all it changed and tells its events then, in their order.
TEST_F(StoreTest, APurchaseIsToldOnceItsSaveSucceedsAndNeverBefore) {
  struct Case {
    const char* button;
    std::vector<AnalyticsEvent> events;
  };
  const Case cases[] = {
      {"BuyBombBtn", {Sink(15, "powerup"), PowerUpSource("bombLeft")}},
      {"BuySetBtn",
       {Sink(50, "powerupset"), PowerUpSource("regenLeft"), PowerUpSource("overtimeLeft"),
        PowerUpSource("bombLeft"), PowerUpSource("wrongMoveLeft")}},
      {"AdRemoveBtn", {Sink(750, "adblock"), DesignEvent{"Ad:Block:On"}}},
  };
  // The saves fail on purpose here, so their log messages are swallowed until the sink is reset
  // after the loop.
  SetLogSink([](LogLevel, std::string_view) {});
  for (const Case& c : cases) {
    // Clears the stocks and the ad removal bought in the pass before, so that each button starts
    // from the same state.
    testing::ResetProcessState();
    const std::filesystem::path blocker = dir.path() / (std::string("blocker-") + c.button);
    // The preferences file is to lie inside a folder of this name. While a plain file has the
    // name, the folder cannot exist and every save fails. The temporary stream closes at the end
    // of the statement, so the file is there before the preferences are used.
    std::ofstream(blocker) << "a file where the folder should be";
    Preferences blocked(blocker / "preferences.txt");
    ASSERT_TRUE(
        Storage::Init(blocked, "P4ssphr4se-Demo!", "S4lt-Value-2026x", "IV-Text-16chars!").ok);
    InitEconomy(&analytics);
    BuildMenu();
    // Enough for the dearest good, which needs 751.
    SetBalance(800);
    OpenStore();
    analytics.events.clear();

    Click(c.button);
    Settle();
    // The player sees the purchase succeed although it is not on disk yet; only the analytics wait
    // for the save.
    EXPECT_EQ(harness->LabelText("InfoTabTxt"), "Purchase successful") << c.button;
    EXPECT_TRUE(Storage::SaveFailing()) << c.button;
    EXPECT_TRUE(analytics.events.empty()) << c.button << " told before it was saved";

    // With the name free again, the next commit can create the folder and write everything held
    // back so far.
    std::filesystem::remove(blocker);
    Storage::Commit();
    ASSERT_FALSE(Storage::SaveFailing()) << c.button;
    EXPECT_EQ(analytics.events, c.events) << c.button;
    // A further commit has nothing left to tell; this catches events that stay queued after they
    // were sent.
    Storage::Commit();
    EXPECT_EQ(analytics.events.size(), c.events.size()) << c.button << " told twice";
    // Takes the engine down while the preferences of this pass, a local of the loop body, still
    // exist.
    harness.reset();
  }
  ResetLogSink();
}

TEST_F(StoreTest, TheButtonsShowTheSharedPrices) {
  OpenStore();
  // Compared with the constants the purchases use, not with literals, so a changed price needs no
  // change here.
  const std::vector<std::pair<const char*, std::int32_t>> prices = {
      {"BuyRegenBtnPriceTxt", StoreManager::POWER_UP_PRICE},
      {"BuyBombBtnPriceTxt", StoreManager::POWER_UP_PRICE},
      {"BuySetBtnPriceTxt", StoreManager::POWER_UP_SET_PRICE},
      {"AdRemoveBtnPriceTxt", StoreManager::ADBLOCK_PRICE}};
  for (const auto& [label, price] : prices) {
    EXPECT_EQ(harness->LabelText(label), std::to_string(price)) << label;
  }
}

TEST_F(StoreTest, EachGoodSaysWhatItDoesAndEachPowerUpHowManyThePlayerHas) {
  PowerUps::ChangePowerUpLeft("bombLeft", 3);
  PowerUps::ChangePowerUpLeft("overtimeLeft", 1);
  SetBalance(100);
  OpenStore();
  for (const char* button : {"BuyRegenBtn", "BuyOvertimeBtn", "BuyBombBtn", "BuyWrongMoveBtn",
                             "BuySetBtn", "AdRemoveBtn"}) {
    // An empty optional means that there is no such label, which is a different failure from a
    // label without text.
    const std::optional<std::string> description =
        harness->LabelText(std::string(button) + "DescriptionTxt");
    ASSERT_TRUE(description.has_value()) << button;
    EXPECT_FALSE(description->empty()) << button;
  }
  const std::vector<std::pair<const char*, const char*>> owned = {
      {"BuyRegenBtnOwnedTxt", "You have 0"},
      {"BuyOvertimeBtnOwnedTxt", "You have 1"},
      {"BuyBombBtnOwnedTxt", "You have 3"},
      {"BuyWrongMoveBtnOwnedTxt", "You have 0"}};
  for (const auto& [label, text] : owned) EXPECT_EQ(harness->LabelText(label), text) << label;
  // The set and the ad removal are no stock.
  EXPECT_FALSE(harness->LabelText("BuySetBtnOwnedTxt").has_value());
  EXPECT_FALSE(harness->LabelText("AdRemoveBtnOwnedTxt").has_value());

  // A purchase shows in the count by itself.
  Click("BuySetBtn");
  Settle();
  CloseInfoTab();
  harness->Step(15);
  // The 3 bombs set at the start plus the one from the set; Regenerate goes from 0 to 1 in the
  // same way.
  EXPECT_EQ(harness->LabelText("BuyBombBtnOwnedTxt"), "You have 4");
  EXPECT_EQ(harness->LabelText("BuyRegenBtnOwnedTxt"), "You have 1");
}

TEST_F(StoreTest, ClosingTheInfoTabBringsTheStoreBackAtFullSize) {
  SetBalance(40);
  OpenStore();
  Click("BuyBombBtn");
  Settle();
  CloseInfoTab();
  EXPECT_TRUE(store.storePanel->IsFullyShown());
  EXPECT_FALSE(InfoTab().activeSelf());
  EXPECT_FALSE(MainMenu().activeSelf());
  // And the store sells again.
  Click("BuyBombBtn");
  Settle();
  EXPECT_EQ(PowerUps::GetPowerUpLeft("bombLeft"), 2);
  // Two bombs at 15 each: 40 - 15 - 15 = 10. The second purchase shows that the return left the
  // store ready to sell.
  EXPECT_EQ(Currency::GetBalance(), 10);
}

TEST_F(StoreTest, ASecondTapWhileTheStoreShrinksBuysNothingMore) {
  SetBalance(200);
  OpenStore();
  analytics.events.clear();
  // The first tap always buys a bomb; the later ones try the same button, the set and another
  // power-up. The balance of 200 could pay for them, so only the running purchase can hold them
  // back.
  for (const char* button : {"BuyBombBtn", "BuySetBtn", "BuyRegenBtn"}) {
    Click("BuyBombBtn");
    harness->Step(4);
    // Still large enough to be hit: the tap reaches the button.
    Click(button);
    harness->Step(10);
    Click(button);
    Settle();
    EXPECT_EQ(harness->LabelText("InfoTabTxt"), "Purchase successful");
    CloseInfoTab();
  }
  // One bomb for each of the three rounds, which leaves 200 - 45 = 155 credits.
  EXPECT_EQ(Stocks(), (std::vector<std::int32_t>{0, 0, 3, 0}));
  EXPECT_EQ(Currency::GetBalance(), 200 - 3 * StoreManager::POWER_UP_PRICE);
  EXPECT_EQ(analytics.events.size(), 6u) << "one sink and one source per purchase";
}

TEST_F(StoreTest, TapsWhileTheStoreGrowsBackOrTheInfoTabChangesAreIgnored) {
  SetBalance(200);
  OpenStore();
  Click("BuyOvertimeBtn");
  Settle();
  Click("CloseStoreInfoBtn");
  // The info tab shrinks; a second close does not start the return again.
  Click("CloseStoreInfoBtn");
  // Waits until the store has grown past a fifth of its size, so that the tap below comes in the
  // middle of the growth and still finds its button.
  ASSERT_TRUE(harness->StepUntil([this] { return StorePanel().transform().localScale().x > 0.2f; },
                                 kSettleFrames));
  // The store grows back; a purchase now would start a new shrink over the growth.
  Click("BuyOvertimeBtn");
  Settle();
  EXPECT_EQ(PowerUps::GetPowerUpLeft("overtimeLeft"), 1);
  EXPECT_TRUE(store.storePanel->IsFullyShown());
  EXPECT_FALSE(InfoTab().activeSelf());
}

TEST_F(StoreTest, TheBackButtonDuringAPurchaseLeavesTheResultToShow) {
  SetBalance(100);
  OpenStore();
  Click("BuyWrongMoveBtn");
  // Pressed in the same frame as the purchase. Were it obeyed, the menu would come back while the
  // info tab was on its way in.
  Click("StoreBackBtn");
  Settle();
  EXPECT_TRUE(store.infoTab->IsFullyShown());
  EXPECT_FALSE(MainMenu().activeSelf());
  CloseInfoTab();
  Click("StoreBackBtn");
  Settle();
  EXPECT_TRUE(mainMenu->IsFullyShown());
  EXPECT_FALSE(StorePanel().activeSelf());
  EXPECT_FALSE(InfoTab().activeSelf());
}

// Opening and closing pressed again and again, a few frames apart: whatever the timing, the
// menu settles with exactly one of its two panels shown (a switch stopped half-way, with the
// panel it hid switched off, would leave neither).
TEST_F(StoreTest, QuickOpeningAndClosingAlwaysEndsWithOnePanelShown) {
  // One scaling of 0.5 s takes 30 frames, so 29, 30 and 31 put the next call just before, at and
  // just after its end. With 0 all calls of a round fall into one frame, and 45 lets each scaling
  // finish.
  for (int gap : {0, 1, 5, 20, 29, 30, 31, 45}) {
    for (int round = 0; round < 3; ++round) {
      // Calls the opener directly, since a click could miss a button that is too small or hidden
      // at that moment.
      store.opener->OpenStore();
      harness->Step(gap);
      store.opener->CloseStore();
      harness->Step(gap);
      store.opener->OpenStore();
      harness->Step(gap / 2);
      store.opener->CloseStore();
    }
    Settle();
    const bool menuShown = mainMenu->IsFullyShown();
    const bool storeShown = store.storePanel->IsFullyShown();
    // Unequal booleans mean that exactly one is true, which rules out both panels as well as
    // neither.
    EXPECT_NE(menuShown, storeShown) << "gap " << gap;
    EXPECT_NE(MainMenu().activeSelf(), StorePanel().activeSelf()) << "gap " << gap;
    EXPECT_FALSE(InfoTab().activeSelf());
    // Whichever panel won, the next gap has to start from the main menu.
    if (storeShown) {
      store.opener->CloseStore();
      Settle();
    }
    ASSERT_TRUE(mainMenu->IsFullyShown()) << "gap " << gap;
  }
}

TEST_F(StoreTest, TappingBackAsSoonAsItCanBeReachedClosesTheStore) {
  Click("StoreBtn");
  // Tries the click again each frame until it lands, which gives the earliest moment a player
  // could hit the button.
  ASSERT_TRUE(
      harness->StepUntil([this] { return harness->ClickButton("StoreBackBtn"); }, kSettleFrames));
  Settle();
  EXPECT_TRUE(mainMenu->IsFullyShown() != store.storePanel->IsFullyShown());
  // A tap on the back button that came while the store still grew is dropped; one more
  // once it stands closes it.
  if (store.storePanel->IsFullyShown()) {
    Click("StoreBackBtn");
    Settle();
  }
  EXPECT_TRUE(mainMenu->IsFullyShown());
  EXPECT_FALSE(StorePanel().activeSelf());
}

// Esc steps back as the buttons do: out of a result into the store, then out of the store.
TEST_F(StoreTest, StepsBackOfEscFollowTheButtons) {
  SetBalance(30);
  EXPECT_FALSE(store.IsOpen());
  OpenStore();
  EXPECT_TRUE(store.IsOpen());
  Click("BuyRegenBtn");
  // Comes right after the click, before any frame has run, when the store has only begun to
  // shrink.
  store.Back();
  Settle();
  EXPECT_TRUE(store.infoTab->IsFullyShown()) << "ignored while the store shrinks";
  store.Back();
  Settle();
  EXPECT_TRUE(store.storePanel->IsFullyShown());
  EXPECT_FALSE(InfoTab().activeSelf());
  EXPECT_TRUE(store.IsOpen());
  // The third call that counts leaves the store itself; the one before it only closed the result.
  store.Back();
  Settle();
  EXPECT_TRUE(mainMenu->IsFullyShown());
  EXPECT_FALSE(store.IsOpen());
}

TEST_F(StoreTest, EveryOpeningSendsOneEventAndClosingNone) {
  OpenStore();
  Click("StoreBackBtn");
  Settle();
  OpenStore();
  // Pressed again while the store is already open: nothing to open.
  store.opener->OpenStore();
  Settle();
  // Compares the whole record since the start of the test, as nothing here clears it. Two openings
  // give two events; the extra call and the closing add none.
  EXPECT_EQ(analytics.events, (std::vector<AnalyticsEvent>{kStoreOpened, kStoreOpened}));
}

TEST_F(StoreTest, TheAdRemovalButtonStaysHiddenOnceBought) {
  SetBalance(800);
  OpenStore();
  Click("AdRemoveBtn");
  Settle();
  // The button is gone as soon as the result shows, not just at the next opening of the store.
  EXPECT_EQ(harness->Find("AdRemoveBtn"), nullptr);
  CloseInfoTab();
  Click("StoreBackBtn");
  Settle();
  OpenStore();
  EXPECT_EQ(harness->Find("AdRemoveBtn"), nullptr);
  EXPECT_FALSE(harness->ClickButton("AdRemoveBtn"));

  // After a restart of the game the removal is read from storage again.
  Restart();
  // A new menu is needed after the restart, because the old one was built with the removal already
  // known to the process.
  BuildMenu();
  OpenStore();
  EXPECT_EQ(harness->Find("AdRemoveBtn"), nullptr);
  // Shows that the store's buttons can be found at all, so the missing ad button is not just a
  // missing panel.
  EXPECT_NE(harness->Find("BuySetBtn"), nullptr);
  EXPECT_EQ(Currency::GetBalance(), 50);
}

// The counterpart to the test above: without it, a button that never appears would pass there.
TEST_F(StoreTest, TheAdRemovalButtonShowsWhileAdsAreShown) {
  OpenStore();
  EXPECT_NE(harness->Find("AdRemoveBtn"), nullptr);
}

TEST_F(StoreTest, EveryStoreScriptHasTheReferencesItRequires) {
  SetBalance(20);
  OpenStore();
  Click("BuyRegenBtn");
  Settle();
  std::vector<const Script*> scripts;
  for (SceneObject* root : {&MainMenu(), &StorePanel(), &InfoTab()}) {
    // The argument includes inactive objects; the main menu is switched off while the result shows
    // and would otherwise be left out.
    for (const Script* script : root->GetComponentsInChildren<Script>(true)) {
      scripts.push_back(script);
    }
  }
  scripts.push_back(store.opener);
  for (const Script* script : scripts) {
    EXPECT_TRUE(script->isCreated()) << script->sceneObject().name();
    // Each script lists its own required fields and whether they are set, so a script added to
    // these panels is checked without a change here.
    for (const RequiredReference& reference : script->RequiredReferences()) {
      EXPECT_TRUE(reference.set) << script->sceneObject().name() << "." << reference.field;
    }
  }
  // Guards against a search that finds nothing, in which case the loop above would pass without
  // checking a single script.
  EXPECT_GE(scripts.size(), 6u);
}

}  // namespace
}  // namespace vantrel
