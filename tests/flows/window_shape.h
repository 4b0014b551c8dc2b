#pragma once

#include <ostream>

#include "shell/layout_shape.h"

namespace vantrel::testing {

// A window size and the arrangement the game takes in it, for tests run in both.
struct WindowShape {
  int width;
  int height;
  LayoutShape shape;
};

inline void PrintTo(const WindowShape& window, std::ostream* out) {
  *out << window.width << "x" << window.height;
}

}  // namespace vantrel::testing
