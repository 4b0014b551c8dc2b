#pragma once

#include <cstdint>
#include <string>

#include "economy/store_prices.h"
#include "platform/engine/script.h"
#include "platform/routines/routine.h"

namespace vantrel {

class AnalyticsClient;
class CurrencyTextController;
class SceneObject;
class ScalingObjectController;
class TextLabel;

// The store's purchase buttons and the info tab that tells how a purchase went: under the
// result, what was bought ("+1 Bomb") or what a purchase needs. After every attempt the
// store panel shrinks away and the info tab grows in its place.
class StoreManager : public Script, public StorePrices {
 public:
  static constexpr const char* kPurchaseSuccessful = "Purchase successful";
  static constexpr const char* kNotEnoughCredits = "Not enough credits";

  // The store's balance label; it refreshes itself, so a purchase needs no call to it.
  CurrencyTextController* CurrencyTxt = nullptr;
  ScalingObjectController* StorePanel = nullptr;
  // Inactive while not in use.
  ScalingObjectController* InfoTab = nullptr;
  TextLabel* InfoTabTxt = nullptr;
  // The line under the result.
  TextLabel* InfoTabDetailTxt = nullptr;
  // Hidden once advertisements are removed, so the removal cannot be bought twice.
  SceneObject* AdRemoveBtnObj = nullptr;
  // Receives the store's events (none are sent without one).
  AnalyticsClient* analytics = nullptr;

  std::vector<RequiredReference> RequiredReferences() const override;

  // Button actions. Each is taken only while the store panel stands settled in view: a
  // second tap while the panel shrinks away buys nothing more.
  void PurchaseRegenerate();
  void PurchaseOverTime();
  void PurchaseBomb();
  void PurchaseWrongMove();
  void PurchasePowerUpSet();
  void PurchaseBlockAds();

  Routine FadeToInfoTab();

  // "You need 16 credits; you have 8": a purchase needs more than its price.
  static std::string NeededText(std::int32_t price, std::int32_t balance);

 private:
  bool TakesPurchase() const;
  void PurchasePowerUp(const char* stockKey, const char* name);
  // One more of that power-up in stock, with its source event.
  void HandOver(const char* stockKey);
  void ShowSuccess(const std::string& bought);
  void ShowFailure(std::int32_t price);
  void ShowResult(const char* text, const std::string& detail);
};

}  // namespace vantrel
