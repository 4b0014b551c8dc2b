#include "platform/media/browser_activation.h"

#include <emscripten.h>

namespace vantrel {

namespace {

// A browser without the userActivation API lets a page start sound at any time.
// The body is JavaScript, which the C++ layout would break apart.
// clang-format off
EM_JS(int, CallHasBeenActive, (), {
  return typeof navigator.userActivation === 'undefined' || navigator.userActivation.hasBeenActive;
});
// clang-format on

}  // namespace

bool PageHasBeenActivated() { return CallHasBeenActive() != 0; }

}  // namespace vantrel
