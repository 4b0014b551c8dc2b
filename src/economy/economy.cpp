/*
 * Clearing the flags loads nothing by itself; each value is read from Storage on its next use.
 */
#include "economy/economy.h"

#include "economy/ad_remove.h"
#include "economy/currency.h"
#include "economy/power_ups.h"

namespace vantrel {

void InitEconomy(AnalyticsClient* analytics) {
  Currency::analytics_ = analytics;
  Currency::ResetInitialized();
  PowerUps::ResetInitialized();
  AdRemove::ResetInitialized();
}

}  // namespace vantrel
