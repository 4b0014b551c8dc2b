/*
 * Checks how power-up stock moves between storage and the value store. A change reaches both; a
 * read loads a stock from storage on its first use and from then on takes the number in the value
 * store, until the initialized flags are reset.
 */
#include "economy/power_ups.h"

#include <gtest/gtest.h>

#include "economy_test_support.h"
#include "rules/safe_memory.h"

namespace vantrel {
namespace {

using testing::EconomyTest;

class PowerUpsTest : public EconomyTest {};

TEST_F(PowerUpsTest, FirstStartHasNoStock) {
  for (const char* key : PowerUps::kKeys) EXPECT_EQ(PowerUps::GetPowerUpLeft(key), 0) << key;
}

TEST_F(PowerUpsTest, ChangeSetsAnAbsoluteValueThatSurvivesARestart) {
  PowerUps::ChangePowerUpLeft("bombLeft", 3);
  // The second call replaces the 2 rather than adding to it, so 1 is left and not 3.
  PowerUps::ChangePowerUpLeft("regenLeft", 2);
  PowerUps::ChangePowerUpLeft("regenLeft", 1);
  Restart();
  EXPECT_EQ(PowerUps::GetPowerUpLeft("bombLeft"), 3);
  EXPECT_EQ(PowerUps::GetPowerUpLeft("regenLeft"), 1);
  EXPECT_EQ(PowerUps::GetPowerUpLeft("overtimeLeft"), 0);
}

TEST_F(PowerUpsTest, ResetInitializedReloadsTheStoredStock) {
  PowerUps::ChangePowerUpLeft("wrongMoveLeft", 4);
  EXPECT_EQ(PowerUps::GetPowerUpLeft("wrongMoveLeft"), 4);
  // The tutorial spends stock in the value store only.
  SafeMemory::SetInt("wrongMoveLeft", 1);
  EXPECT_EQ(PowerUps::GetPowerUpLeft("wrongMoveLeft"), 1);
  PowerUps::ResetInitialized();
  EXPECT_EQ(PowerUps::GetPowerUpLeft("wrongMoveLeft"), 4);
}

TEST_F(PowerUpsTest, EachStockIsLoadedOnItsOwnFirstUse) {
  Storage::SetSafeInt("overtimeLeft", 6);
  Storage::SetSafeInt("bombLeft", 2);
  EXPECT_EQ(PowerUps::GetPowerUpLeft("overtimeLeft"), 6);
  // Only the second flag is set, as bombLeft is stored but not yet read. The 9 stored next stays
  // unseen because overtimeLeft is already loaded.
  EXPECT_EQ((PowerUps::initialized), (std::array<bool, 4>{false, true, false, false}));
  Storage::SetSafeInt("overtimeLeft", 9);
  EXPECT_EQ(PowerUps::GetPowerUpLeft("overtimeLeft"), 6);
  EXPECT_EQ(PowerUps::GetPowerUpLeft("bombLeft"), 2);
}

TEST_F(PowerUpsTest, NameThatIsNoStockKeyStoresNothing) {
  // The key is bombLeft; the bare name must neither reach the preferences nor set a flag.
  PowerUps::ChangePowerUpLeft("bomb", 5);
  EXPECT_FALSE(preferences->HasKey("bomb"));
  PowerUps::Init("bomb");
  EXPECT_EQ(PowerUps::initialized, (std::array<bool, 4>{}));
}

}  // namespace
}  // namespace vantrel
