/*
 * Pays out and charges credits. Payouts and purchases all go through ChangeBalance, which updates
 * the value store and device storage together, and then hand their analytics event to Storage.
 * Each holds a Storage::OneSave across both steps, so the guard has to be created before the
 * balance changes.
 */
#include "economy/currency.h"

#include <algorithm>
#include <limits>

#include "economy/store_prices.h"
#include "persistence/storage.h"
#include "platform/services/analytics_client.h"
#include "rules/safe_memory.h"
#include "rules/value_keys.h"

namespace vantrel {
namespace {

constexpr const char* kCredits = "credits";

// Payouts of the rewarded video and of a game.
constexpr std::int32_t REWARD_AMOUNT = 10;
constexpr std::int32_t kCreditsPerThousandPoints = 5;

}  // namespace

void Currency::ResetInitialized() { initialized = false; }

void Currency::Init() {
  // A second load would replace the working copy with the stored one, so later calls return here.
  if (initialized) return;
  SafeMemory::SetInt(value_keys::kBalance,
                     Storage::GetSafeInt(value_keys::kBalance, DEFAULT_BALANCE));
  initialized = true;
}

std::int32_t Currency::GetBalance() {
  Init();
  return SafeMemory::GetInt(value_keys::kBalance);
}

void Currency::ChangeBalance(std::int32_t change) {
  Init();
  // Added in 64 bits, because a 32-bit sum could overflow before the clamp sees it: 2147483647 +
  // 10 is held at 2147483647.
  const std::int64_t sum = std::int64_t{SafeMemory::GetInt(value_keys::kBalance)} + change;
  const auto balance = static_cast<std::int32_t>(std::clamp<std::int64_t>(
      sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
  SafeMemory::SetInt(value_keys::kBalance, balance);
  Storage::SetSafeInt(value_keys::kBalance, balance);
  Storage::Commit();
}

void Currency::ProcessEndGame() {
  Init();
  // Integer division drops the remainder: a score of 12999 gives 12 thousands and pays 60 credits.
  const std::int32_t thousands = SafeMemory::GetInt(value_keys::kScore) / 1000;
  const Storage::OneSave save;
  ChangeBalance(kCreditsPerThousandPoints * thousands);
  // The event counts whole thousands of points, not the credits paid.
  Storage::SendWhenSaved(
      analytics_, ResourceEvent{ResourceFlow::Source, kCredits, static_cast<float>(thousands),
                                "reward", "game"});
}

void Currency::ProcessRewardedVideo() {
  Init();
  const Storage::OneSave save;
  ChangeBalance(REWARD_AMOUNT);
  Storage::SendWhenSaved(
      analytics_, ResourceEvent{ResourceFlow::Source, kCredits, static_cast<float>(REWARD_AMOUNT),
                                "reward", "rewardedVideoAd"});
}

// A refusal changes nothing and sends no event. At a price of 100, a balance of 100 is refused and
// 101 leaves 1.
bool Currency::ProcessPurchase(std::int32_t price, const char* itemId) {
  Init();
  // A purchase never takes the balance to zero: the balance must exceed the price.
  if (GetBalance() <= price) return false;
  const Storage::OneSave save;
  ChangeBalance(-price);
  Storage::SendWhenSaved(analytics_, ResourceEvent{ResourceFlow::Sink, kCredits,
                                                   static_cast<float>(price), "purchase", itemId});
  return true;
}

bool Currency::ProcessPowerUpPurchase() {
  return ProcessPurchase(StorePrices::POWER_UP_PRICE, "powerup");
}

bool Currency::ProcessPowerUpSetPurchase() {
  return ProcessPurchase(StorePrices::POWER_UP_SET_PRICE, "powerupset");
}

bool Currency::ProcessBlockAdsPurchase() {
  return ProcessPurchase(StorePrices::ADBLOCK_PRICE, "adblock");
}

}  // namespace vantrel
