/*
 * Turns a command line into one run of games and prints the result as a single JSON line on
 * stdout, while trace lines and errors go to stderr.
 */
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "sim_args.h"
#include "simulation.h"

int main(int argc, char** argv) {
  using namespace vantrel;
  const SimArgs args = ParseSimArgs(std::vector<std::string>(argv + 1, argv + argc));
  // Checked before help, so a refused command line exits with 2 even when it also holds --help.
  if (args.error) {
    std::fprintf(stderr, "vantrel-sim: %s\n%s", args.error->c_str(), SimUsage().c_str());
    return 2;
  }
  if (args.help) {
    std::fputs(SimUsage().c_str(), stdout);
    return 0;
  }
  SimOptions options = args.options;
  // The clock value is stored in options, so ResultJson prints it and --seed can repeat the run.
  if (!args.seedGiven) {
    options.seed =
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  }
  const SimResult result = RunSimulation(options, [](const std::string& line) {
    std::fputs(line.c_str(), stderr);
    std::fputc('\n', stderr);
  });
  // A result that never arrived (a full disk, a closed pipe) must not pass for a success.
  if (std::printf("%s\n", ResultJson(options, result).c_str()) < 0 || std::fflush(stdout) != 0) {
    std::fputs("vantrel-sim: cannot write the result\n", stderr);
    return 1;
  }
  return 0;
}
