/*
 * Sells power-ups, the set of four and the ad block for credits. A purchase must first pass
 * TakesPurchase(); Currency then takes the payment, and the goods are handed over while one
 * Storage::OneSave is open. That scope closes before success is announced. ShowResult() ends both
 * outcomes by replacing the store panel with the info tab, which in turn makes TakesPurchase()
 * refuse until the tab is put away.
 */
#include "economy/store_manager.h"

#include "economy/ad_remove.h"
#include "economy/currency.h"
#include "economy/power_ups.h"
#include "persistence/storage.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/renderers.h"
#include "platform/services/analytics_client.h"
#include "rules/value_keys.h"
#include "shell/scaling_object_controller.h"

namespace vantrel {

std::vector<RequiredReference> StoreManager::RequiredReferences() const {
  return {{"CurrencyTxt", CurrencyTxt},
          {"StorePanel", StorePanel},
          {"InfoTab", InfoTab},
          {"InfoTabTxt", InfoTabTxt},
          {"AdRemoveBtnObj", AdRemoveBtnObj}};
}

void StoreManager::PurchaseRegenerate() { PurchasePowerUp(value_keys::kRegenLeft); }

void StoreManager::PurchaseOverTime() { PurchasePowerUp(value_keys::kOvertimeLeft); }

void StoreManager::PurchaseBomb() { PurchasePowerUp(value_keys::kBombLeft); }

void StoreManager::PurchaseWrongMove() { PurchasePowerUp(value_keys::kWrongMoveLeft); }

void StoreManager::PurchasePowerUpSet() {
  if (!TakesPurchase()) return;
  {
    // The credits paid and the four power-ups reach the file in one write.
    const Storage::OneSave save;
    // Payment comes before the goods, so a refusal leaves all four stocks as they were.
    if (!Currency::ProcessPowerUpSetPurchase()) {
      ShowFailure();
      return;
    }
    for (const char* key : {value_keys::kRegenLeft, value_keys::kOvertimeLeft,
                            value_keys::kBombLeft, value_keys::kWrongMoveLeft}) {
      HandOver(key);
    }
  }
  ShowSuccess();
}

void StoreManager::PurchaseBlockAds() {
  if (!TakesPurchase()) return;
  {
    const Storage::OneSave save;
    if (!Currency::ProcessBlockAdsPurchase()) {
      ShowFailure();
      return;
    }
    AdRemove::Enable();
    Storage::SendWhenSaved(analytics, DesignEvent{"Ad:Block:On"});
  }
  ShowSuccess();
  // Last, once the purchase is saved; TakesPurchase() has already ruled out a null button object.
  AdRemoveBtnObj->SetActive(false);
}

// While the panel grows or shrinks, or the info tab is up, a purchase would start a second
// change of panels over the first one.
bool StoreManager::TakesPurchase() const {
  // The pointers are tested before they are used, and the later steps rely on this test instead of
  // repeating it.
  return StorePanel != nullptr && InfoTab != nullptr && InfoTabTxt != nullptr &&
         AdRemoveBtnObj != nullptr && StorePanel->IsFullyShown() &&
         !InfoTab->gameObject().activeSelf();
}

void StoreManager::PurchasePowerUp(const char* stockKey) {
  if (!TakesPurchase()) return;
  {
    const Storage::OneSave save;
    if (!Currency::ProcessPowerUpPurchase()) {
      ShowFailure();
      return;
    }
    HandOver(stockKey);
  }
  ShowSuccess();
}

void StoreManager::HandOver(const char* stockKey) {
  // Adds one to the present stock, so 2 becomes 3; the set calls this once for each of its four
  // keys.
  PowerUps::ChangePowerUpLeft(stockKey, PowerUps::GetPowerUpLeft(stockKey) + 1);
  Storage::SendWhenSaved(
      analytics, ResourceEvent{ResourceFlow::Source, stockKey, 1.0f, "purchase", "powerUp"});
}

void StoreManager::ShowSuccess() { ShowResult(PURCHASE_SUCCESSFUL); }

void StoreManager::ShowFailure() { ShowResult(NOT_ENOUGH_CREDITS); }

void StoreManager::ShowResult(const char* text) {
  // Written before the routine starts, so the tab appears with the right text.
  InfoTabTxt->text = text;
  StartRoutine(FadeToInfoTab());
}

Routine StoreManager::FadeToInfoTab() {
  // The panel has to be gone before the tab is activated, or the two would overlap.
  co_await StorePanel->ScaleOut();
  InfoTab->gameObject().SetActive(true);
  engine().routines().Start(InfoTab->ScaleIn(), InfoTab);
}

}  // namespace vantrel
