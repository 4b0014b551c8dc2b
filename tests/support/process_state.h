#pragma once

namespace vantrel::testing {

// Puts every piece of process-wide state that this test program links back as a new process
// has it (each static registers its own reset, see base/process_state.h). Every fixture that
// touches any of it calls this first, and again when it ends (before its own members, such as
// the preferences the store is bound to, are gone), so that no test sees what an earlier one
// left behind.
void ResetProcessState();

}  // namespace vantrel::testing
