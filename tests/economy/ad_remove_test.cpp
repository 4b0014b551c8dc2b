/*
 * Checks that the ad removal flag survives a restart and that a missing, unexpected or unreadable
 * stored value leaves ads on.
 */
#include "economy/ad_remove.h"

#include <gtest/gtest.h>

#include "economy_test_support.h"

namespace vantrel {
namespace {

using testing::EconomyTest;

class AdRemoveTest : public EconomyTest {};

TEST_F(AdRemoveTest, AdsAreShownUntilRemovalIsBought) {
  EXPECT_FALSE(AdRemove::Get());
  AdRemove::Enable();
  EXPECT_TRUE(AdRemove::Get());
  Restart();
  EXPECT_TRUE(AdRemove::Get());
}

// The flag is compared with exactly 1, not tested for non-zero, so 2 and -1 still show ads. Commit
// comes before Restart so that the planted value is there to be read.
TEST_F(AdRemoveTest, OnlyAStoredOneRemovesAds) {
  const std::pair<std::int32_t, bool> cases[] = {{0, false}, {1, true}, {2, false}, {-1, false}};
  for (const auto& [stored, removed] : cases) {
    Storage::SetSafeInt("adRemove", stored);
    Storage::Commit();
    Restart();
    EXPECT_EQ(AdRemove::Get(), removed) << stored;
  }
}

TEST_F(AdRemoveTest, UnreadableStoredFlagShowsAds) {
  preferences->SetString("adRemove", "AAAA");
  EXPECT_FALSE(AdRemove::Get());
}

}  // namespace
}  // namespace vantrel
