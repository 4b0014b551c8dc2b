/*
 * Keeps each stock twice: in SafeMemory for reading and in Storage for the next process. A flag
 * per key records whether the stored value has been loaded.
 */
#include "economy/power_ups.h"

#include <optional>

#include "persistence/storage.h"
#include "platform/log/log.h"
#include "rules/safe_memory.h"

namespace vantrel {
namespace {

std::optional<std::size_t> IndexOf(const std::string& powerUpNameLeft) {
  for (std::size_t i = 0; i < PowerUps::kKeys.size(); ++i) {
    if (powerUpNameLeft == PowerUps::kKeys[i]) return i;
  }
  return std::nullopt;
}

}  // namespace

void PowerUps::Init(const std::string& powerUpNameLeft) {
  const auto index = IndexOf(powerUpNameLeft);
  // A second load would overwrite the count in memory, so the flag lets only the first one through
  // until ResetInitialized.
  if (!index || initialized[*index]) return;
  SafeMemory::SetInt(powerUpNameLeft, Storage::GetSafeInt(powerUpNameLeft, DEFAULT_BALANCE));
  initialized[*index] = true;
}

std::int32_t PowerUps::GetPowerUpLeft(const std::string& powerUpNameLeft) {
  Init(powerUpNameLeft);
  return SafeMemory::GetInt(powerUpNameLeft);
}

void PowerUps::ChangePowerUpLeft(const std::string& powerUpNameLeft, std::int32_t value) {
  // Only the four stock keys are ever persisted; anything else would leave a stray entry.
  if (!IndexOf(powerUpNameLeft)) {
    LogError("power-ups: no stock is called \"" + powerUpNameLeft + "\"");
    return;
  }
  SafeMemory::SetInt(powerUpNameLeft, value);
  Storage::SetSafeInt(powerUpNameLeft, value);
  Storage::Commit();
}

// Only the flags are cleared; the counts in memory stay until the next Init replaces them.
void PowerUps::ResetInitialized() { initialized.fill(false); }

}  // namespace vantrel
