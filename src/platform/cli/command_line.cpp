/*
 * Parses a program's arguments into a CommandLine and gives the answers that programs share.
 * ParseCommandLine takes operands itself and hands getopt_long the arguments that look like
 * options, so the two may mix. The first refusal ends the parse with its message in error, which
 * AnswerCommonOptions turns into a synopsis and status 2 before it looks at help or version.
 * getopt keeps its place in process-wide globals such as optind, so a parse begins by resetting
 * them.
 */
#include "platform/cli/command_line.h"

#include <getopt.h>

#include <cctype>

namespace vantrel {
namespace {

// getopt_long's codes: 'h' for -h and --help, then one past the byte range per option.
constexpr int kHelp = 'h';
constexpr int kVersion = 256;
// The rule at index i gets the code 257 + i, so subtracting kFirstOption from a returned code or
// from optopt gives the index back.
constexpr int kFirstOption = 257;

// Only digits may follow the dash: "-12" passes, while "-", "-1.5" and "-1x" do not.
bool IsNegativeNumber(std::string_view arg) {
  if (arg.size() < 2 || arg[0] != '-') return false;
  for (const char c : arg.substr(1)) {
    if (std::isdigit(static_cast<unsigned char>(c)) == 0) return false;
  }
  return true;
}

std::string Dashed(std::string_view name) { return "--" + std::string(name); }

}  // namespace

CommandLine ParseCommandLine(std::span<const std::string> args, const CommandLineRules& rules) {
  CommandLine line;
  std::vector<std::string> storage;
  storage.reserve(args.size() + 1);
  storage.emplace_back("program");
  storage.insert(storage.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // These pointers lead into the strings of storage, which must not grow or change until parsing
  // ends.
  for (std::string& arg : storage) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const int argc = static_cast<int>(storage.size());

  std::vector<option> longOptions;
  longOptions.push_back({"help", no_argument, nullptr, kHelp});
  longOptions.push_back({"version", no_argument, nullptr, kVersion});
  for (std::size_t i = 0; i < rules.options.size(); ++i) {
    const OptionRule& rule = rules.options[i];
    // getopt_long reads the name as a C string, so the view in the rule must end at a null byte,
    // as one over a literal does.
    longOptions.push_back({rule.name.data(), rule.needs.empty() ? no_argument : required_argument,
                           nullptr, kFirstOption + static_cast<int>(i)});
  }
  longOptions.push_back({nullptr, 0, nullptr, 0});

  // A fresh start for getopt: a first call on nothing forgets any earlier command line.
  opterr = 0;
  optind = 0;
  char* nothing[] = {argv[0], nullptr};
  getopt_long(1, nothing, "+", longOptions.data(), nullptr);
  optind = 1;

  const auto fail = [&line](std::string message) {
    line.error = std::move(message);
    return line;
  };
  while (optind < argc) {
    const std::string_view arg = argv[static_cast<std::size_t>(optind)];
    // Operands are taken here, where they stand, so that options may follow them.
    if (arg == "--") {
      for (int i = optind + 1; i < argc; ++i) line.operands.emplace_back(argv[i]);
      break;
    }
    if (arg.size() < 2 || arg[0] != '-' ||
        (rules.negativeNumbersAreOperands && IsNegativeNumber(arg))) {
      line.operands.emplace_back(arg);
      ++optind;
      continue;
    }
    const int at = optind;
    // "+" stops getopt from moving operands about, and ":" makes a missing value come back as ':'
    // instead of '?'. In a bundle such as "-hx" optind stays put after 'h', and the next pass
    // reports 'x'.
    const int code = getopt_long(argc, argv.data(), "+:h", longOptions.data(), nullptr);
    const std::string_view given = argv[static_cast<std::size_t>(at)];
    const std::string_view givenName = given.substr(0, given.find('='));
    if (code == kHelp) {
      line.help = true;
    } else if (code == kVersion) {
      line.version = true;
    } else if (code >= kFirstOption) {
      const OptionRule& rule = rules.options[static_cast<std::size_t>(code - kFirstOption)];
      std::string value = rule.needs.empty() || optarg == nullptr ? "" : optarg;
      // A value in the next argument must not look like an option: "--data-dir --headless"
      // is far more likely a forgotten value than a folder named "--headless".
      const bool fromNextArgument = given.find('=') == std::string_view::npos;
      if (!rule.needs.empty() && fromNextArgument && value.starts_with("--")) {
        return fail(Dashed(rule.name) + " needs " + std::string(rule.needs));
      }
      // getopt_long accepts an unambiguous prefix of a name, so the rule's full name is kept. It
      // is a view, and the rule's text must outlive the result.
      line.options.push_back({rule.name, std::move(value)});
    } else if (code == ':') {
      const OptionRule& rule = rules.options[static_cast<std::size_t>(optopt - kFirstOption)];
      return fail(Dashed(rule.name) + " needs " + std::string(rule.needs));
    } else if (optopt >= kFirstOption || optopt == kVersion || (optopt == kHelp && given != "-h")) {
      return fail(std::string(givenName) + " takes no value");
    } else if (optopt != 0 && !given.starts_with("--")) {
      return fail("unknown option: -" + std::string(1, static_cast<char>(optopt)) +
                  " (see --help)");
    } else {
      return fail("unknown option: " + std::string(givenName) + " (see --help)");
    }
  }
  return line;
}

std::string VersionLine(std::string_view program) {
  return std::string(program) + " " + VANTREL_VERSION;
}

std::string_view UsageSynopsis(std::string_view usage) {
  const std::size_t blank = usage.find("\n\n");
  // The extra character keeps the newline that ends the last synopsis line: for "a\n\nb" the blank
  // is found at 1 and the result is "a\n".
  return blank == std::string_view::npos ? usage : usage.substr(0, blank + 1);
}

int RefuseCommandLine(std::string_view program, std::string_view error, std::string_view usage,
                      std::FILE* err) {
  const std::string_view synopsis = UsageSynopsis(usage);
  std::fprintf(err, "%.*s: %.*s\n%.*s", static_cast<int>(program.size()), program.data(),
               static_cast<int>(error.size()), error.data(), static_cast<int>(synopsis.size()),
               synopsis.data());
  return 2;
}

std::optional<int> AnswerCommonOptions(const CommandLine& line, std::string_view program,
                                       std::string_view usage, std::FILE* out, std::FILE* err) {
  if (!line.error.empty()) return RefuseCommandLine(program, line.error, usage, err);
  if (line.help || line.version) {
    const std::string text = line.help ? std::string(usage) : VersionLine(program) + "\n";
    // An answer that never arrived (a closed pipe) must not pass for a success.
    if (std::fputs(text.c_str(), out) == EOF || std::fflush(out) != 0) return 1;
    return 0;
  }
  return std::nullopt;
}

}  // namespace vantrel
