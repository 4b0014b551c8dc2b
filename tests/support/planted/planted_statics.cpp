#include "base/process_state.h"

// Two statics planted for the check of process-wide state: one registers its reset, the other
// does not, and the check must name that one alone.
namespace vantrel {

int plantedRegistered = 0;
const ProcessStateReset kResetPlanted{{"plantedRegistered"}, [] { plantedRegistered = 0; }};

int plantedUnregistered = 0;

}  // namespace vantrel
