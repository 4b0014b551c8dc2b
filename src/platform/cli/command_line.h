#pragma once

#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

// One long option of a program, named without its dashes. An option that takes a value says
// what it needs, for the refusal when the value is missing ("a path" gives "--data-dir needs a
// path"); a flag leaves it empty.
struct OptionRule {
  std::string_view name;
  std::string_view needs;
};

// An option as it was given, in command-line order; the value is empty for a flag.
struct GivenOption {
  std::string_view name;
  std::string value;
};

struct CommandLineRules {
  std::span<const OptionRule> options;
  // Arguments such as "-1" are operands, not options ("set overtimeLeft -1").
  bool negativeNumbersAreOperands = false;
};

struct CommandLine {
  std::vector<GivenOption> options;
  std::vector<std::string> operands;
  bool help = false;     // -h or --help
  bool version = false;  // --version
  std::string error;     // set when the command line is refused: one line
};

// The conventions every Vantrel program follows: --opt value and --opt=value, -h and --help,
// --version, "--" ending the options, operands anywhere, unknown options refused. Built on
// getopt_long, so not for use from two threads at once.
CommandLine ParseCommandLine(std::span<const std::string> args, const CommandLineRules& rules);

// "vantrel-save 0.2.0".
std::string VersionLine(std::string_view program);

// The lines of `usage` up to its first blank line: what a refusal shows.
std::string_view UsageSynopsis(std::string_view usage);

// A refused command line: "PROGRAM: ERROR" and the synopsis on `err`. Returns the status, 2.
int RefuseCommandLine(std::string_view program, std::string_view error, std::string_view usage,
                      std::FILE* err);

// Answers what every program answers the same way: a refused command line (status 2), -h or
// --help (the usage on `out`, 0), --version (0). Empty when the program goes on.
std::optional<int> AnswerCommonOptions(const CommandLine& line, std::string_view program,
                                       std::string_view usage, std::FILE* out, std::FILE* err);

}  // namespace vantrel
