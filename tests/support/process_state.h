#pragma once

namespace vantrel::testing {

// Puts every piece of process-wide game state back as a new process has it: the value
// store, the mode of the running game, the per-game power-up flags, the loaded-once flags
// of the economy (and its analytics client), the sign-in state and the match finder's
// working state. Every fixture that touches any of them calls this first, so that no test
// sees what an earlier one left behind.
void ResetProcessState();

}  // namespace vantrel::testing
