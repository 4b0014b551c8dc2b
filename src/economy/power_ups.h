#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "base/process_state.h"
#include "rules/value_keys.h"

namespace vantrel {

// The stock of the four power-ups, kept in the value store under their stock keys, loaded from
// device storage on first use and written through (and saved) on every change.
class PowerUps {
 public:
  static constexpr int POWERUP_COUNT = 4;
  static constexpr std::int32_t DEFAULT_BALANCE = 0;
  // The stock keys, in the order of `initialized`.
  static constexpr std::array<const char*, POWERUP_COUNT> kKeys = {
      value_keys::kBombLeft, value_keys::kOvertimeLeft, value_keys::kRegenLeft,
      value_keys::kWrongMoveLeft};

  static inline std::array<bool, POWERUP_COUNT> initialized = {};

  // Loads that stock on first use; a name that is no stock key is ignored.
  static void Init(const std::string& powerUpNameLeft);
  static std::int32_t GetPowerUpLeft(const std::string& powerUpNameLeft);
  // Sets the stock to `value` (not a difference), stores it and saves the preferences.
  // A name that is no stock key changes nothing (logged as an error).
  static void ChangePowerUpLeft(const std::string& powerUpNameLeft, std::int32_t value);
  // Each stock is loaded from storage again on its next use (a tutorial game starts).
  static void ResetInitialized();
  static inline const ProcessStateReset kResetInitialized{{"PowerUps::initialized"},
                                                          &ResetInitialized};
};

}  // namespace vantrel
