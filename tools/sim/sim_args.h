#pragma once

#include <optional>
#include <string>
#include <vector>

#include "simulation.h"

namespace vantrel {

struct SimArgs {
  SimOptions options;
  bool help = false;
  bool version = false;
  bool seedGiven = false;
  // Set when the command line is refused: a one-line reason.
  std::optional<std::string> error;
};

SimArgs ParseSimArgs(const std::vector<std::string>& args);

std::string SimUsage();

}  // namespace vantrel
