/*
 * Runs the registered resets by calling ProcessStateReset::ResetAll.
 */
#include "process_state.h"

#include "base/process_state.h"

namespace vantrel::testing {

void ResetProcessState() { ProcessStateReset::ResetAll(); }

}  // namespace vantrel::testing
