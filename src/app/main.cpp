// The game: vantrel [--play time-attack|limited-turns|tutorial] [options]; see --help.

#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/game_program.h"
#include "app/play_options.h"
#include "platform/cli/command_line.h"
#include "platform/log/log.h"

// A faulty command line is refused before help or version is looked at, and help wins if both are
// given. The answer is flushed here because a buffered write can fail only when it reaches the
// device; either failure gives exit status 1. The views in `args` point into argv, which outlives
// them.
int main(int argc, char** argv) {
  const auto started = std::chrono::steady_clock::now();
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const vantrel::PlayOptionsResult parsed = vantrel::ParsePlayOptions(args);
  if (!parsed.options) {
    return vantrel::RefuseCommandLine("vantrel", parsed.error, vantrel::PlayUsage(), stderr);
  }
  if (parsed.options->help || parsed.options->version) {
    const std::string answer =
        parsed.options->help ? vantrel::PlayUsage() : vantrel::VersionLine("vantrel") + "\n";
    return std::fputs(answer.c_str(), stdout) == EOF || std::fflush(stdout) != 0 ? 1 : 0;
  }
  if (parsed.options->verbose) vantrel::ShowInfoOnStderr(true);
  return vantrel::RunGame(*parsed.options, started, stdout, stderr);
}
