/*
 * Runs credits through rewards and purchases and compares the balance in memory, the stored
 * integer and the recorded analytics events. The balance is read from storage once and then kept
 * in memory, so a test must plant a stored value before the first access or call InitEconomy to
 * have it read again. The end-of-game reward takes its score from SafeMemory.
 */
#include "economy/currency.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "economy_test_support.h"
#include "rules/safe_memory.h"

namespace vantrel {
namespace {

using testing::EconomyTest;

class CurrencyTest : public EconomyTest {};

TEST_F(CurrencyTest, FirstStartHasNoCredits) {
  EXPECT_EQ(Currency::GetBalance(), 0);
  EXPECT_TRUE(analytics.events.empty());
}

TEST_F(CurrencyTest, ChangesAreStoredAndSavedAtOnce) {
  Currency::ChangeBalance(40);
  Currency::ChangeBalance(-15);
  EXPECT_EQ(Currency::GetBalance(), 25);
  EXPECT_EQ(Storage::GetSafeInt("balance", -1), 25);
  Restart();
  EXPECT_EQ(Currency::GetBalance(), 25);
}

// The later 5 in storage goes unnoticed because the first read already fixed the balance at 70.
TEST_F(CurrencyTest, BalanceIsReadFromStorageOncePerProcess) {
  Storage::SetSafeInt("balance", 70);
  EXPECT_EQ(Currency::GetBalance(), 70);
  Storage::SetSafeInt("balance", 5);
  EXPECT_EQ(Currency::GetBalance(), 70);
}

TEST_F(CurrencyTest, UnreadableStoredBalanceLoadsAsZero) {
  preferences->SetString("balance", "not a cipher text");
  EXPECT_EQ(Currency::GetBalance(), 0);
}

TEST_F(CurrencyTest, ChangeStartsFromTheStoredBalance) {
  Storage::SetSafeInt("balance", 100);
  Currency::ChangeBalance(1);
  EXPECT_EQ(Storage::GetSafeInt("balance", -1), 101);
}

// Adding the reward of 10 to a balance 3 below the maximum would pass it by 7; the result stops at
// the maximum, in memory and in storage.
TEST_F(CurrencyTest, BalanceAtTheLimitDoesNotWrapRound) {
  Storage::SetSafeInt("balance", std::numeric_limits<std::int32_t>::max() - 3);
  Currency::ProcessRewardedVideo();
  EXPECT_EQ(Currency::GetBalance(), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(Storage::GetSafeInt("balance", 0), std::numeric_limits<std::int32_t>::max());
}

// eventAmount counts whole thousands of score, not credits: 12345 gives 12 in the event but 12 * 5
// = 60 credits.
struct EndGameCase {
  std::int32_t score;
  std::int32_t credits;
  float eventAmount;
};

TEST_F(CurrencyTest, EndOfGamePaysFiveCreditsPerWholeThousand) {
  const EndGameCase cases[] = {
      {0, 0, 0}, {999, 0, 0}, {1000, 5, 1}, {5999, 25, 5}, {12345, 60, 12}};
  for (const auto& c : cases) {
    Storage::SetSafeInt("balance", 3);
    // Makes the newly stored 3 the current balance, which would otherwise still be the previous
    // case's result. Clearing the events then leaves just this case's reward to count.
    InitEconomy(&analytics);
    analytics.events.clear();
    SafeMemory::SetInt("score", c.score);
    Currency::ProcessEndGame();
    EXPECT_EQ(Currency::GetBalance(), 3 + c.credits) << c.score;
    EXPECT_EQ(Storage::GetSafeInt("balance", -1), 3 + c.credits) << c.score;
    ASSERT_EQ(analytics.events.size(), 1u);
    EXPECT_EQ(analytics.events[0], AnalyticsEvent(ResourceEvent{ResourceFlow::Source, "credits",
                                                                c.eventAmount, "reward", "game"}))
        << c.score;
  }
}

TEST_F(CurrencyTest, RewardedVideoPaysTen) {
  Currency::ProcessRewardedVideo();
  EXPECT_EQ(Currency::GetBalance(), 10);
  ASSERT_EQ(analytics.events.size(), 1u);
  EXPECT_EQ(analytics.events[0], AnalyticsEvent(ResourceEvent{ResourceFlow::Source, "credits", 10,
                                                              "reward", "rewardedVideoAd"}));
}

struct PurchaseCase {
  const char* name;
  std::function<bool()> purchase;
  std::int32_t price;
  const char* itemId;
};

// The balance must exceed the price: with exactly 15 credits a power-up is refused, with no charge
// and no event, while 16 buys it and leaves 1.
TEST_F(CurrencyTest, PurchaseNeedsMoreCreditsThanThePrice) {
  const PurchaseCase cases[] = {
      {"power-up", Currency::ProcessPowerUpPurchase, 15, "powerup"},
      {"set", Currency::ProcessPowerUpSetPurchase, 50, "powerupset"},
      {"ad removal", Currency::ProcessBlockAdsPurchase, 750, "adblock"},
  };
  for (const auto& c : cases) {
    Storage::SetSafeInt("balance", c.price);
    InitEconomy(&analytics);
    analytics.events.clear();
    EXPECT_FALSE(c.purchase()) << c.name;
    EXPECT_EQ(Currency::GetBalance(), c.price) << c.name;
    EXPECT_TRUE(analytics.events.empty()) << c.name;

    Currency::ChangeBalance(1);
    EXPECT_TRUE(c.purchase()) << c.name;
    EXPECT_EQ(Currency::GetBalance(), 1) << c.name;
    EXPECT_EQ(Storage::GetSafeInt("balance", -1), 1) << c.name;
    ASSERT_EQ(analytics.events.size(), 1u) << c.name;
    EXPECT_EQ(analytics.events[0],
              AnalyticsEvent(ResourceEvent{ResourceFlow::Sink, "credits",
                                           static_cast<float>(c.price), "purchase", c.itemId}))
        << c.name;
  }
}

// With a null client the purchase still goes through, 20 - 15 = 5, and the fixture's recorder
// receives nothing.
TEST_F(CurrencyTest, WorksWithoutAnAnalyticsClient) {
  InitEconomy(nullptr);
  Currency::ChangeBalance(20);
  EXPECT_TRUE(Currency::ProcessPowerUpPurchase());
  EXPECT_EQ(Currency::GetBalance(), 5);
  EXPECT_TRUE(analytics.events.empty());
}

}  // namespace
}  // namespace vantrel
