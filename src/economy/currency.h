#pragma once

#include <cstdint>

#include "base/process_state.h"

namespace vantrel {

class AnalyticsClient;

// The player's credits. The working copy is "balance" in the value store, loaded from device
// storage on first use and written through on every change. Storage must be initialised first;
// the analytics client that receives the resource events is given by InitEconomy.
class Currency {
 public:
  static constexpr std::int32_t DEFAULT_BALANCE = 0;

  // True once "balance" has been loaded in this process.
  static inline bool initialized = false;

  static void Init();
  // "balance" is loaded from storage again on its next use.
  static void ResetInitialized();
  static std::int32_t GetBalance();
  // Adds `change` (may be negative) and stores the result. The sum is held within the 32-bit
  // range: a balance at the limit stays there instead of wrapping round to a debt.
  static void ChangeBalance(std::int32_t change);

  // Each payout and purchase is saved in one write with its event, which goes out only once
  // the save has landed.
  // Pays 5 credits per whole thousand points of the in-memory "score".
  static void ProcessEndGame();
  static void ProcessRewardedVideo();
  // Each takes its price and returns true only when the balance is greater than the price.
  // Inside a Storage::OneSave the balance is saved with what the caller hands over.
  static bool ProcessPowerUpPurchase();
  static bool ProcessPowerUpSetPurchase();
  static bool ProcessBlockAdsPurchase();

 private:
  friend void InitEconomy(AnalyticsClient* analytics);
  static inline AnalyticsClient* analytics_ = nullptr;
  static inline const ProcessStateReset kResetState{
      {"Currency::initialized", "Currency::analytics_"}, [] {
        initialized = false;
        analytics_ = nullptr;
      }};

  static bool ProcessPurchase(std::int32_t price, const char* itemId);
};

}  // namespace vantrel
