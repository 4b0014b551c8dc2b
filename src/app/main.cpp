// The game: vantrel [--play time-attack|limited-turns|tutorial] [options]; see --help.

#include <chrono>
#include <cstdio>
#include <string_view>
#include <vector>

#include "app/game_program.h"
#include "app/play_options.h"

// The clock is read first so that the start-up time includes parsing the options. Bad arguments
// exit with 2.
int main(int argc, char** argv) {
  const auto started = std::chrono::steady_clock::now();
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const vantrel::PlayOptionsResult parsed = vantrel::ParsePlayOptions(args);
  if (!parsed.options) {
    std::fprintf(stderr, "vantrel: %s\n", parsed.error.c_str());
    return 2;
  }
  // Looked at only after everything parsed: --help followed by an unknown option is still an
  // error.
  if (parsed.options->help) {
    std::fputs(vantrel::PlayUsage().c_str(), stdout);
    return 0;
  }
  return vantrel::RunGame(*parsed.options, started, stdout, stderr);
}
