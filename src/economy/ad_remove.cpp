/*
 * Answers from a SafeMemory copy that is filled from Storage on first use; enabling writes both
 * copies and commits.
 */
#include "economy/ad_remove.h"

#include "persistence/storage.h"
#include "rules/safe_memory.h"

namespace vantrel {
namespace {

constexpr const char* kAdRemoveKey = "adRemove";

}  // namespace

void AdRemove::ResetInitialized() { initialized = false; }

void AdRemove::Init() {
  if (initialized) return;
  SafeMemory::SetInt(kAdRemoveKey, Storage::GetSafeInt(kAdRemoveKey, 0));
  initialized = true;
}

bool AdRemove::Get() {
  Init();
  return SafeMemory::GetInt(kAdRemoveKey) == 1;
}

// Needs no Init first: a later first load reads back the 1 stored here.
void AdRemove::Enable() {
  SafeMemory::SetInt(kAdRemoveKey, 1);
  Storage::SetSafeInt(kAdRemoveKey, 1);
  Storage::Commit();
}

}  // namespace vantrel
