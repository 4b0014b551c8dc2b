#pragma once

#include "base/process_state.h"

namespace vantrel {

// Whether the player bought the removal of advertisements ("adRemove" = 1); there is no way back.
class AdRemove {
 public:
  static inline bool initialized = false;

  static bool Get();
  static void Enable();
  static void Init();
  // "adRemove" is loaded from storage again on its next use.
  static void ResetInitialized();
  static inline const ProcessStateReset kResetInitialized{{"AdRemove::initialized"},
                                                          &ResetInitialized};
};

}  // namespace vantrel
