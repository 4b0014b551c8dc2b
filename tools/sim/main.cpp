/*
 * Runs the simulator as a command. A refused command line or a request for help or version ends
 * the run before any game starts. Otherwise the games are played, with the simulation's own lines
 * going to stderr so that stdout carries just the result.
 */
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/cli/command_line.h"
#include "sim_args.h"
#include "simulation.h"

int main(int argc, char** argv) {
  using namespace vantrel;
  const SimArgs args = ParseSimArgs(std::vector<std::string>(argv + 1, argv + argc));
  if (args.error) return RefuseCommandLine("vantrel-sim", *args.error, SimUsage(), stderr);
  if (args.help || args.version) {
    const std::string answer = args.help ? SimUsage() : VersionLine("vantrel-sim") + "\n";
    return std::fputs(answer.c_str(), stdout) == EOF || std::fflush(stdout) != 0 ? 1 : 0;
  }
  SimOptions options = args.options;
  // The flag decides, not the value: 0 is a valid seed, so --seed 0 must not fall back to the
  // clock.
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
