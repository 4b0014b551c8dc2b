#include "base/process_state.h"

#include <vector>

namespace vantrel {
namespace {

// The registry itself is the one process-wide static without a reset: it is filled while the
// program starts and stays as it is.
std::vector<ProcessStateReset::Reset>& Resets() {
  static std::vector<ProcessStateReset::Reset> resets;
  return resets;
}

}  // namespace

ProcessStateReset::ProcessStateReset(std::initializer_list<const char*>, Reset reset) {
  Resets().push_back(reset);
}

void ProcessStateReset::ResetAll() {
  for (const Reset reset : Resets()) reset();
}

}  // namespace vantrel
