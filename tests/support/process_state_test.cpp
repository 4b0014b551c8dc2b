/*
 * Gives the process-wide statics values that a new process would not have, calls ResetProcessState
 * once and checks that they are back. A new static needs a line on both sides of that call, since
 * a check on a value that was never changed proves nothing.
 */
#include "process_state.h"

#include <gtest/gtest.h>

#include "economy/ad_remove.h"
#include "economy/bomb.h"
#include "economy/currency.h"
#include "economy/overtime.h"
#include "economy/power_ups.h"
#include "economy/regenerate.h"
#include "economy/wrong_move.h"
#include "persistence/play_services_manager.h"
#include "platform/log/log.h"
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
  // Keeps a pointer to a local client, so the reset must also undo this connection.
  PlayServicesManager::Connect({&client, nullptr, nullptr, {}});
  PlayServicesManager::initialized = true;
  PlayServicesManager::authenicated = true;
  PlayServicesManager::isSigningIn = true;
  PlayServicesManager::metaData.name = "VantrelSave";

  ResetProcessState();

  // A name that is no longer stored reads as an empty string, even one set as an integer.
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
  // The value-initialised array is all false, so this covers each power-up's flag.
  EXPECT_EQ(PowerUps::initialized, (std::array<bool, PowerUps::POWERUP_COUNT>{}));
  EXPECT_FALSE(PlayServicesManager::initialized);
  EXPECT_FALSE(PlayServicesManager::authenicated);
  EXPECT_FALSE(PlayServicesManager::isSigningIn);
  EXPECT_EQ(PlayServicesManager::metaData.name, "");
  // With no client connected any more, an Init sets nothing up.
  bool complained = false;
  SetLogSink([&](LogLevel level, std::string_view) { complained = level == LogLevel::Error; });
  PlayServicesManager::Init();
  // The sink refers to a local variable and must be removed before the test returns.
  ResetLogSink();
  EXPECT_FALSE(PlayServicesManager::initialized);
  EXPECT_TRUE(complained);
}

}  // namespace
}  // namespace vantrel::testing
