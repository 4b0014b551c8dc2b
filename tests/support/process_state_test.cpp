/*
 * Changes process-wide state in the rules, economy, persistence and log code, resets it once, and
 * checks that the starting values are back. The preferences are destroyed between the reset and
 * the checks, so a store still bound to them would be holding a dangling reference. State that is
 * not read directly is shown by its effect: the test calls into the storage and the play services
 * and looks at what they log.
 */
#include "process_state.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "economy/ad_remove.h"
#include "economy/bomb.h"
#include "economy/currency.h"
#include "economy/overtime.h"
#include "economy/power_ups.h"
#include "economy/regenerate.h"
#include "economy/wrong_move.h"
#include "persistence/aes.h"
#include "persistence/leaderboards.h"
#include "persistence/play_services_manager.h"
#include "persistence/storage.h"
#include "platform/log/log.h"
#include "platform/prefs/preferences.h"
#include "platform/services/scripted_game_services_client.h"
#include "rules/game_mode.h"
#include "rules/safe_memory.h"

namespace vantrel::testing {
namespace {

TEST(ProcessStateTest, ResetLeavesEveryStaticAsANewProcessHasIt) {
  SafeMemory::SetInt("score", 1234);
  SafeMemory::Set("scoreModifier", "1.5");
  GameModeManagerState::mode = GameMode::LimitedTurns;
  WrongMove::active = true;
  WrongMove::used = true;
  Regenerate::used = true;
  Overtime::used = true;
  Bomb::used = true;
  Currency::initialized = true;
  AdRemove::initialized = true;
  PowerUps::initialized.fill(true);
  ScriptedGameServicesClient client;
  // The manager is given a pointer to a local of this test, so the reset must drop the connection
  // as well as the flags; the Init near the end shows that it did.
  PlayServicesManager::Connect({&client, nullptr, nullptr, {}});
  PlayServicesManager::initialized = true;
  PlayServicesManager::authenicated = true;
  PlayServicesManager::isSigningIn = true;
  PlayServicesManager::metaData.name = "VantrelSave";
  Leaderboards::Configure("TA-board", "LT-board");
  // A store bound to preferences that are gone once the reset has run.
  auto preferences = std::make_unique<Preferences>("/nonexistent/preferences.txt");
  ASSERT_TRUE(
      Storage::Init(*preferences, "P4ssphr4se-Demo!", "S4lt-Value-2026x", "IV-Text-16chars!").ok);
  Storage::SetSafeInt("balance", 40);
  std::vector<std::string> logged;
  SetLogSink([&](LogLevel, std::string_view line) { logged.emplace_back(line); });

  ResetProcessState();
  preferences.reset();

  EXPECT_EQ(SafeMemory::Get("score"), "");
  EXPECT_EQ(SafeMemory::Get("scoreModifier"), "");
  EXPECT_EQ(GameModeManagerState::mode, GameMode::None);
  EXPECT_FALSE(WrongMove::active);
  EXPECT_FALSE(WrongMove::used);
  EXPECT_FALSE(Regenerate::used);
  EXPECT_FALSE(Overtime::used);
  EXPECT_FALSE(Bomb::used);
  EXPECT_FALSE(Currency::initialized);
  EXPECT_FALSE(AdRemove::initialized);
  // A value-initialized array is all false, so this covers every power-up that fill(true) marked
  // above.
  EXPECT_EQ(PowerUps::initialized, (std::array<bool, PowerUps::POWERUP_COUNT>{}));
  EXPECT_FALSE(PlayServicesManager::initialized);
  EXPECT_FALSE(PlayServicesManager::authenicated);
  EXPECT_FALSE(PlayServicesManager::isSigningIn);
  EXPECT_EQ(PlayServicesManager::metaData.name, "");
  EXPECT_EQ(Leaderboards::TimeAttackLeaderboard(), "");
  EXPECT_EQ(Leaderboards::LimitedTurnsLeaderboard(), "");
  EXPECT_FALSE(AES::IsConfigured());
  // The log sink is the standard error's again: the one set above hears nothing more.
  LogInfo("after the reset");
  EXPECT_TRUE(logged.empty());
  // The store is unbound: a read gives its default and names the missing Init.
  SetLogSink([&](LogLevel, std::string_view line) { logged.emplace_back(line); });
  // The default 7 differs from the 40 stored before the reset, so getting 7 proves that the old
  // value was not read.
  EXPECT_EQ(Storage::GetSafeInt("balance", 7), 7);
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0], "Storage.GetSafeInt before Storage.Init");
  ResetLogSink();
  // With no client connected any more, an Init sets nothing up.
  bool complained = false;
  // The sink holds a reference to a local, so it must be removed before the test returns. It
  // assigns on each line, so the last line logged decides the result.
  SetLogSink([&](LogLevel level, std::string_view) { complained = level == LogLevel::Error; });
  PlayServicesManager::Init();
  ResetLogSink();
  EXPECT_FALSE(PlayServicesManager::initialized);
  EXPECT_TRUE(complained);
}

}  // namespace
}  // namespace vantrel::testing
