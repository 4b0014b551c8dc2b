/*
 * Keeps the ad-removal flag in the value store, loaded from storage on first use; Enable writes
 * both copies and commits at once.
 */
#include "economy/ad_remove.h"

#include "persistence/storage.h"
#include "rules/safe_memory.h"
#include "rules/value_keys.h"

namespace vantrel {
namespace {}  // namespace

void AdRemove::ResetInitialized() { initialized = false; }

void AdRemove::Init() {
  if (initialized) return;
  SafeMemory::SetInt(value_keys::kAdRemove, Storage::GetSafeInt(value_keys::kAdRemove, 0));
  initialized = true;
}

bool AdRemove::Get() {
  Init();
  // With no stored entry the flag loads as 0, not bought.
  return SafeMemory::GetInt(value_keys::kAdRemove) == 1;
}

void AdRemove::Enable() {
  SafeMemory::SetInt(value_keys::kAdRemove, 1);
  Storage::SetSafeInt(value_keys::kAdRemove, 1);
  Storage::Commit();
}

}  // namespace vantrel
