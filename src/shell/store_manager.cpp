/*
 * Sells power-ups and the removal of advertisements for credits. Each button action asks
 * TakesPurchase first, then charges through Currency, and only a successful charge hands anything
 * over. Charge and goods share one Storage::OneSave scope, which has closed by the time success is
 * shown. Both outcomes end in ShowResult, which fills in the info tab and starts the change of
 * panels.
 */
#include "shell/store_manager.h"

#include "economy/ad_remove.h"
#include "economy/currency.h"
#include "economy/power_ups.h"
#include "persistence/storage.h"
#include "platform/engine/engine.h"
#include "platform/engine/renderers.h"
#include "platform/engine/scene_object.h"
#include "platform/services/analytics_client.h"
#include "rules/value_keys.h"
#include "shell/scaling_object_controller.h"

namespace vantrel {

std::vector<RequiredReference> StoreManager::RequiredReferences() const {
  // The analytics client is left out because the store also works without one.
  return {{"CurrencyTxt", CurrencyTxt},
          {"StorePanel", StorePanel},
          {"InfoTab", InfoTab},
          {"InfoTabTxt", InfoTabTxt},
          {"InfoTabDetailTxt", InfoTabDetailTxt},
          {"AdRemoveBtnObj", AdRemoveBtnObj}};
}

void StoreManager::PurchaseRegenerate() { PurchasePowerUp(value_keys::kRegenLeft, "Regenerate"); }

void StoreManager::PurchaseOverTime() { PurchasePowerUp(value_keys::kOvertimeLeft, "Overtime"); }

void StoreManager::PurchaseBomb() { PurchasePowerUp(value_keys::kBombLeft, "Bomb"); }

void StoreManager::PurchaseWrongMove() {
  PurchasePowerUp(value_keys::kWrongMoveLeft, "Wrong Move");
}

void StoreManager::PurchasePowerUpSet() {
  if (!TakesPurchase()) return;
  {
    // The credits paid and the four power-ups reach the file in one write.
    const Storage::OneSave save;
    // The set is charged once as a whole, before the loop, so a refused charge leaves all four
    // stocks as they were.
    if (!Currency::ProcessPowerUpSetPurchase()) {
      ShowFailure(POWER_UP_SET_PRICE);
      return;
    }
    for (const char* key : {value_keys::kRegenLeft, value_keys::kOvertimeLeft,
                            value_keys::kBombLeft, value_keys::kWrongMoveLeft}) {
      HandOver(key);
    }
  }
  ShowSuccess("+1 of each power-up");
}

void StoreManager::PurchaseBlockAds() {
  if (!TakesPurchase()) return;
  {
    const Storage::OneSave save;
    if (!Currency::ProcessBlockAdsPurchase()) {
      ShowFailure(ADBLOCK_PRICE);
      return;
    }
    AdRemove::Enable();
    // The event goes through Storage within the save scope instead of straight to the client,
    // which ties it to the write that records the removal.
    Storage::SendWhenSaved(analytics, DesignEvent{"Ad:Block:On"});
  }
  ShowSuccess("Ads removed");
  AdRemoveBtnObj->SetActive(false);
}

// While the panel grows or shrinks, or the info tab is up, a purchase would start a second
// change of panels over the first one.
bool StoreManager::TakesPurchase() const {
  // These tests run before any credits are taken and cover the objects used later without a check.
  // If one of them is missing, nothing is sold, not even a single power-up.
  return StorePanel != nullptr && InfoTab != nullptr && InfoTabTxt != nullptr &&
         InfoTabDetailTxt != nullptr && AdRemoveBtnObj != nullptr && StorePanel->IsFullyShown() &&
         !InfoTab->sceneObject().activeSelf();
}

void StoreManager::PurchasePowerUp(const char* stockKey, const char* name) {
  if (!TakesPurchase()) return;
  {
    const Storage::OneSave save;
    if (!Currency::ProcessPowerUpPurchase()) {
      ShowFailure(POWER_UP_PRICE);
      return;
    }
    HandOver(stockKey);
  }
  ShowSuccess(std::string("+1 ") + name);
}

void StoreManager::HandOver(const char* stockKey) {
  // The new stock is the stored one plus one, so 2 becomes 3; the event below reports the amount
  // added, not the total.
  PowerUps::ChangePowerUpLeft(stockKey, PowerUps::GetPowerUpLeft(stockKey) + 1);
  Storage::SendWhenSaved(
      analytics, ResourceEvent{ResourceFlow::Source, stockKey, 1.0f, "purchase", "powerUp"});
}

std::string StoreManager::NeededText(std::int32_t price, std::int32_t balance) {
  // The price is widened to 64 bits before 1 is added, so even the largest 32-bit price cannot
  // overflow. A price of 15 gives "You need 16 credits".
  return "You need " + std::to_string(static_cast<std::int64_t>(price) + 1) +
         " credits; you have " + std::to_string(balance);
}

void StoreManager::ShowSuccess(const std::string& bought) {
  ShowResult(kPurchaseSuccessful, bought);
}

void StoreManager::ShowFailure(std::int32_t price) {
  ShowResult(kNotEnoughCredits, NeededText(price, Currency::GetBalance()));
}

void StoreManager::ShowResult(const char* text, const std::string& detail) {
  // The texts are set while the tab is still inactive, so the old result is not seen changing.
  InfoTabTxt->text = text;
  InfoTabDetailTxt->text = detail;
  StartRoutine(FadeToInfoTab());
}

Routine StoreManager::FadeToInfoTab() {
  co_await StorePanel->ScaleOut();
  // The tab is activated only after the store panel has finished shrinking, and before its own
  // growing routine starts on it.
  InfoTab->sceneObject().SetActive(true);
  engine().routines().Start(InfoTab->ScaleIn(), InfoTab);
}

}  // namespace vantrel
