/*
 * Builds the store in the menu: a panel of purchase rows, an info tab that can take its place, and
 * the wiring between them. Row buttons call the StoreManager, while opening and closing go through
 * the StoreOpener. Both panels start inactive, and whether the store counts as open is read from
 * their active flags, with no state kept beside them. StorePanelParts carries the pointers that
 * the menu's escape handling needs to ask that question and to step back.
 */
#include "scenes/store_panel.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "board/tile_view.h"
#include "platform/engine/button.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/ui_rect.h"
#include "rules/value_keys.h"
#include "scenes/game_scenes.h"
#include "scenes/ui_kit.h"
#include "scenes/wide_panel.h"
#include "shell/ad_remove_btn.h"
#include "shell/close_store_info_btn.h"
#include "shell/currency_text_controller.h"
#include "shell/owned_count_text.h"
#include "shell/scaling_object_controller.h"
#include "shell/store_manager.h"
#include "shell/store_opener.h"
#include "shell/sub_panel_escape.h"

namespace vantrel {
namespace {

using ui::ClickButton;
using ui::Label;
using ui::Panel;
using ui::Ui;

constexpr float kPanelWidth = 900.0f;
constexpr float kRowWidth = 760.0f;
constexpr float kRowHeight = 146.0f;
// With rows 146 high this leaves 14 between them; six rows from 330 end at -543, just above the
// top of the Back button at -568.
constexpr float kRowStep = 160.0f;
constexpr float kFirstRowY = 330.0f;
constexpr float kBackHeight = 124.0f;
constexpr float kPriceWidth = 200.0f;
// Prices stand at the right end of their buttons, in the colour of coins.
constexpr Color kPriceGold{255, 212, 90, 255};
// The small print of a row: what the good does, and how many the player has.
constexpr Color kSmallPrint{205, 220, 250, 255};
constexpr float kSmallPrintSize = 28.0f;

// Makes a panel that is inactive and already at its spawn scale. Callers fill it with children
// through the returned controller's sceneObject() while it is still hidden.
ScalingObjectController* HiddenScalingPanel(SceneObject& canvas, const std::string& name,
                                            Vector2 size) {
  SceneObject* panel = Ui(canvas, name, size, {0.0f, 40.0f});
  Panel(*panel, ui::kPanel, 0.06f);
  panel->transform().SetLocalScale(TileView::SPAWN_SIZE);
  auto* scaling = panel->AddComponent<ScalingObjectController>();
  panel->SetActive(false);
  return scaling;
}

// A purchase button of one row: what it sells over a line on what it does, its price at the
// right and, for a power-up (`stockKey`), under it how many the player has.
SceneObject* PurchaseRow(SceneObject& panel, const std::string& name, const std::string& caption,
                         const std::string& description, const char* stockKey, int row,
                         std::int32_t price, std::function<void()> onClick) {
  // Row 0 is the top one; row 3 stands at 330 - 480 = -150.
  const float y = kFirstRowY - kRowStep * static_cast<float>(row);
  // Splits the button into 560 for the texts and 200 for the price. Measured from its centre, the
  // texts span -380 to 180 and the price 180 to 380, so the two columns meet without overlap.
  const float captionWidth = kRowWidth - kPriceWidth;
  // A quarter of the height is the centre of the upper half, and its negative that of the lower
  // half.
  const float upper = kRowHeight / 4.0f;
  SceneObject* button = Ui(panel, name, {kRowWidth, kRowHeight}, {0.0f, y});
  TextLabel* captionLabel =
      ClickButton(*button, caption, 50.0f, ui::WhiteText(), std::move(onClick)).caption;
  // The caption keeps to the left of the price, over the description.
  auto* captionRect = captionLabel->sceneObject().AddComponent<UiRect>();
  captionRect->size = {captionWidth, kRowHeight / 2.0f};
  captionRect->offset = {-kPriceWidth / 2.0f, upper};
  Label(*Ui(*button, name + "DescriptionTxt", {captionWidth, kRowHeight / 2.0f},
            {-kPriceWidth / 2.0f, -upper}),
        description, kSmallPrintSize, ui::Material(kSmallPrint, ui::kInk, 0.06f));
  const float priceX = captionWidth / 2.0f;
  SceneObject* priceTxt =
      Ui(*button, name + "PriceTxt", {kPriceWidth, kRowHeight / 2.0f}, {priceX, upper});
  // The price is only shown here and is not passed to `onClick`, so the amount given for a row has
  // to agree with what its purchase method charges.
  Label(*priceTxt, std::to_string(price), 48.0f, ui::Material(kPriceGold, ui::kInk, 0.08f));
  // A null key means there is no single stock to count, as for the set of four and the removal of
  // ads.
  if (stockKey != nullptr) {
    SceneObject* owned =
        Ui(*button, name + "OwnedTxt", {kPriceWidth, kRowHeight / 2.0f}, {priceX, -upper});
    auto* count = owned->AddComponent<OwnedCountText>();
    count->stockKey = stockKey;
    count->text = Label(*owned, "", kSmallPrintSize, ui::Material(kSmallPrint, ui::kInk, 0.06f));
    // Runs once the key and the label are both set, so the count has what it needs for its first
    // text.
    count->UpdateText();
  }
  return button;
}

// On a wide window the store's six rows stand in two columns of three under the balance, and
// its info tab grows as much as the store does.
constexpr Vector2 kWideStoreSize{1700.0f, 960.0f};

// Places are matched to objects by name, so renaming a row or title in BuildStorePanel means
// renaming it here too. `info` must already have its UiRect, whose size is read without a check.
void ArrangeStoreForWideWindows(SceneObject& store, SceneObject& info) {
  constexpr float kColumn = 400.0f;
  constexpr float kTopRowY = 140.0f;
  auto* wide = store.AddComponent<WidePanel>();
  wide->landscapeSize = kWideStoreSize;
  wide->landscapePlaces = {{"StoreTitleTxt", {0.0f, 400.0f}},
                           {"StoreCurrencyTxt", {0.0f, 280.0f}},
                           {"StoreBackBtn", {0.0f, -375.0f}}};
  constexpr int kRowsPerColumn = 3;
  // The order decides the places: the first three fill the left column from the top, the rest the
  // right one. BuySetBtn has index 4, so it lands at x 400, y 140 - 160 = -20.
  const char* rows[] = {"BuyRegenBtn",     "BuyOvertimeBtn", "BuyBombBtn",
                        "BuyWrongMoveBtn", "BuySetBtn",      "AdRemoveBtn"};
  int index = 0;
  for (const char* row : rows) {
    const float x = index < kRowsPerColumn ? -kColumn : kColumn;
    const float y = kTopRowY - kRowStep * static_cast<float>(index % kRowsPerColumn);
    wide->landscapePlaces.push_back({row, {x, y}});
    ++index;
  }
  auto* wideInfo = info.AddComponent<WidePanel>();
  // The tab keeps its own size as the landscape size; only the reference for its growth is taken
  // from the store.
  wideInfo->landscapeSize = info.GetComponent<UiRect>()->size;
  wideInfo->grownFrom = kWideStoreSize;
}

}  // namespace

// The info tab counts as well, since it can be showing while the store panel itself is inactive.
bool StorePanelParts::IsOpen() const {
  return storePanel->sceneObject().activeSelf() || infoTab->sceneObject().activeSelf();
}

void StorePanelParts::Back() const {
  // The info tab is checked first, so one step back from it leads to the store and the next one
  // out of the store.
  if (infoTab->sceneObject().activeSelf()) {
    closeInfoBtn->ReturnToStore();
  } else {
    opener->CloseStore();
  }
}

// Creates both panels under `canvas`, wires the given menu button to open the store and returns
// the pointers. The press handlers hold plain pointers to components on these objects, so they are
// valid only while those objects exist.
StorePanelParts BuildStorePanel(SceneObject& canvas, SceneObject& storeBtn,
                                ScalingObjectController& mainMenuPanel,
                                AnalyticsClient* analytics) {
  StorePanelParts parts;
  const auto white = ui::WhiteText();

  parts.storePanel = HiddenScalingPanel(canvas, "StorePanel", {kPanelWidth, 1460.0f});
  SceneObject& store = parts.storePanel->sceneObject();
  Label(*Ui(store, "StoreTitleTxt", {kPanelWidth, 150.0f}, {0.0f, 610.0f}), "Store", 96.0f, white);

  SceneObject* currency = Ui(store, "StoreCurrencyTxt", {460.0f, 100.0f}, {0.0f, 480.0f});
  Label(*Ui(*currency, "StoreCreditsTxt", {240.0f, 100.0f}, {-100.0f, 0.0f}), "Credits:", 44.0f,
        white);
  auto* balance = currency->AddComponent<CurrencyTextController>();
  balance->text = Label(*Ui(*currency, "StoreBalanceTxt", {200.0f, 100.0f}, {120.0f, 0.0f}), "0",
                        50.0f, ui::Material(kPriceGold, ui::kInk, 0.08f));

  // The manager sits on the store panel, and the rows below capture it. Its info tab fields are
  // filled in further down, which works because the handlers read them only when a button is
  // pressed.
  auto* manager = store.AddComponent<StoreManager>();
  parts.manager = manager;
  manager->CurrencyTxt = balance;
  manager->StorePanel = parts.storePanel;
  manager->analytics = analytics;
  PurchaseRow(store, "BuyRegenBtn", "Regenerate", "New digits, with a move", value_keys::kRegenLeft,
              0, StoreManager::POWER_UP_PRICE, [manager] { manager->PurchaseRegenerate(); });
  PurchaseRow(store, "BuyOvertimeBtn", "Overtime", "+30 s, or +2 turns", value_keys::kOvertimeLeft,
              1, StoreManager::POWER_UP_PRICE, [manager] { manager->PurchaseOverTime(); });
  PurchaseRow(store, "BuyBombBtn", "Bomb", "Blows up a 3 \u00d7 3 square", value_keys::kBombLeft, 2,
              StoreManager::POWER_UP_PRICE, [manager] { manager->PurchaseBomb(); });
  PurchaseRow(store, "BuyWrongMoveBtn", "Wrong Move", "One move need not match",
              value_keys::kWrongMoveLeft, 3, StoreManager::POWER_UP_PRICE,
              [manager] { manager->PurchaseWrongMove(); });
  PurchaseRow(store, "BuySetBtn", "All Four", "One of each power-up", nullptr, 4,
              StoreManager::POWER_UP_SET_PRICE, [manager] { manager->PurchasePowerUpSet(); });
  SceneObject* adRemove =
      PurchaseRow(store, "AdRemoveBtn", "Remove Ads", "No banners, no interstitials", nullptr, 5,
                  StoreManager::ADBLOCK_PRICE, [manager] { manager->PurchaseBlockAds(); });
  adRemove->AddComponent<AdRemoveBtn>();
  // The manager also gets the row's object, the only one of the six it holds directly.
  manager->AdRemoveBtnObj = adRemove;

  // Put on the canvas and not on the store panel, which is inactive whenever the store is closed.
  auto* opener = canvas.AddComponent<StoreOpener>();
  parts.opener = opener;
  opener->mainMenuPanel = &mainMenuPanel;
  opener->storePanel = parts.storePanel;
  opener->analytics = analytics;
  SceneObject* back = Ui(store, "StoreBackBtn", {420.0f, kBackHeight}, {0.0f, -630.0f});
  ClickButton(*back, "Back", 56.0f, white, [opener] { opener->CloseStore(); });
  ClickButton(storeBtn, "Store", 64.0f, white, [opener] { opener->OpenStore(); });

  // A sibling of the store panel, not its child, so either can be active without the other.
  parts.infoTab = HiddenScalingPanel(canvas, "InfoTab", {820.0f, 520.0f});
  SceneObject& info = parts.infoTab->sceneObject();
  manager->InfoTab = parts.infoTab;
  manager->InfoTabTxt =
      Label(*Ui(info, "InfoTabTxt", {760.0f, 120.0f}, {0.0f, 140.0f}), "", 64.0f, white);
  manager->InfoTabDetailTxt = Label(*Ui(info, "InfoTabDetailTxt", {780.0f, 80.0f}, {0.0f, 25.0f}),
                                    "", 40.0f, ui::Material(kPriceGold, ui::kInk, 0.08f));
  SceneObject* close = Ui(info, "CloseStoreInfoBtn", {420.0f, kBackHeight}, {0.0f, -150.0f});
  // The button goes first: the script adds its press handler to it when created.
  ClickButton(*close, "Close", 56.0f, white, nullptr);
  parts.closeInfoBtn = close->AddComponent<CloseStoreInfoBtn>();
  // Both panels are handed over after the script is added, so it cannot count on them at the
  // moment of its creation.
  parts.closeInfoBtn->StorePanel = parts.storePanel;
  parts.closeInfoBtn->InfoTab = parts.infoTab;
  ArrangeStoreForWideWindows(store, info);
  return parts;
}

// Builds the store and registers it with the menu's escape handling as a sub-panel.
StorePanelParts AddStoreToMenu(const MenuStorePlace& place, AnalyticsClient* analytics) {
  const StorePanelParts parts =
      BuildStorePanel(place.canvas, place.storeBtn, place.mainMenuPanel, analytics);
  // The two functions copy `parts`, a set of pointers, so they go on working after this function
  // returns.
  place.escape.subPanels.push_back(
      {"store", [parts] { return parts.IsOpen(); }, [parts] { parts.Back(); }});
  return parts;
}

}  // namespace vantrel
