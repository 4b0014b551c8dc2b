/*
 * Runs argument lists through the command line parser and checks the options, operands and
 * one-line errors it returns, then the shared handling of help, version and errors that a tool
 * applies to that result. The parser relies on getopt, which keeps state between calls, so
 * repeated parses in one process are tested too.
 */
#include "platform/cli/command_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace vantrel {
namespace {

// The second text says what value the option needs and appears in the error, as in "--data-dir
// needs a path"; an empty one marks an option that takes no value.
constexpr OptionRule kOptions[] = {{"data-dir", "a path"}, {"force", ""}, {"seed", "a number"}};

CommandLine Parse(std::vector<std::string> args, bool negativeNumbersAreOperands = false) {
  return ParseCommandLine(args, {kOptions, negativeNumbersAreOperands});
}

std::vector<std::string> Names(const CommandLine& line) {
  std::vector<std::string> names;
  for (const GivenOption& option : line.options) names.emplace_back(option.name);
  return names;
}

TEST(CommandLineTest, TakesValuesInBothFormsAndOperandsAnywhere) {
  const CommandLine line =
      Parse({"show", "--data-dir", "/tmp/d", "--seed=7", "--force", "extra", "--seed", "-1"});
  ASSERT_EQ(line.error, "");
  // Options keep the order given and repeats are not merged: seed appears twice, with 7 and then
  // -1. The -1 counts as a value here because --seed is waiting for one.
  EXPECT_EQ(Names(line), (std::vector<std::string>{"data-dir", "seed", "force", "seed"}));
  EXPECT_EQ(line.options[0].value, "/tmp/d");
  EXPECT_EQ(line.options[1].value, "7");
  EXPECT_EQ(line.options[2].value, "");
  EXPECT_EQ(line.options[3].value, "-1");
  EXPECT_EQ(line.operands, (std::vector<std::string>{"show", "extra"}));
  EXPECT_FALSE(line.help || line.version);
}

TEST(CommandLineTest, DoubleDashEndsTheOptions) {
  const CommandLine line = Parse({"--force", "--", "--seed", "-x", "-"});
  ASSERT_EQ(line.error, "");
  EXPECT_EQ(Names(line), std::vector<std::string>{"force"});
  // The "--" itself is dropped, and even a known option such as --seed after it is a plain
  // operand.
  EXPECT_EQ(line.operands, (std::vector<std::string>{"--seed", "-x", "-"}));
}

TEST(CommandLineTest, AnswersHelpAndVersionInEveryForm) {
  for (const auto& args : std::vector<std::vector<std::string>>{{"-h"}, {"--help"}, {"-hh"}}) {
    const CommandLine line = Parse(args);
    EXPECT_TRUE(line.help && line.error.empty()) << args[0] << ": " << line.error;
  }
  EXPECT_TRUE(Parse({"--version"}).version);
  EXPECT_EQ(VersionLine("vantrel-save"), std::string("vantrel-save ") + VANTREL_VERSION);
}

TEST(CommandLineTest, NegativeNumbersAreOperandsOnlyWhenAsked) {
  EXPECT_EQ(Parse({"set", "overtimeLeft", "-1"}, true).operands,
            (std::vector<std::string>{"set", "overtimeLeft", "-1"}));
  // Without the setting, -1 is read as a short option and refused.
  EXPECT_EQ(Parse({"set", "overtimeLeft", "-1"}).error, "unknown option: -1 (see --help)");
}

TEST(CommandLineTest, RefusesWithOneLine) {
  // Errors name the option without its value, and a group of short letters is taken apart, so
  // "-hx" complains about -x alone. A following option does not pass for a missing value:
  // --data-dir before --force is refused.
  const struct {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{"--window"}, "unknown option: --window (see --help)"},
      {{"--window=big"}, "unknown option: --window (see --help)"},
      {{"-x"}, "unknown option: -x (see --help)"},
      {{"-hx"}, "unknown option: -x (see --help)"},
      {{"--data-dir"}, "--data-dir needs a path"},
      {{"--data-dir", "--force"}, "--data-dir needs a path"},
      {{"--force=yes"}, "--force takes no value"},
      {{"--version=2"}, "--version takes no value"},
      {{"--help=all"}, "--help takes no value"},
      {{"show", "--seed"}, "--seed needs a number"},
  };
  for (const auto& c : cases) {
    const CommandLine line = Parse(c.args);
    EXPECT_EQ(line.error, c.error) << c.args[0];
  }
}

// A value given with '=' is taken as it is, even when it starts with dashes.
TEST(CommandLineTest, AnEqualsValueIsNeverMistakenForAnOption) {
  const CommandLine line = Parse({"--data-dir=--odd", "--data-dir="});
  ASSERT_EQ(line.error, "");
  ASSERT_EQ(line.options.size(), 2u);
  EXPECT_EQ(line.options[0].value, "--odd");
  EXPECT_EQ(line.options[1].value, "");
}

// Each parse starts afresh: what an earlier, refused one left inside getopt does not leak.
TEST(CommandLineTest, EachParseStartsAfresh) {
  // This parse stops inside a letter group with h already seen, so a leftover position or help
  // flag would show in the next one.
  EXPECT_NE(Parse({"-hx"}).error, "");
  const CommandLine line = Parse({"--force"});
  EXPECT_EQ(line.error, "");
  EXPECT_FALSE(line.help);
  EXPECT_EQ(Names(line), std::vector<std::string>{"force"});
}

TEST(CommandLineTest, CommonAnswersAndTheirStatus) {
  const std::string usage = "usage: tool [--force] FILE\n\nLonger text.\n";
  EXPECT_EQ(UsageSynopsis(usage), "usage: tool [--force] FILE\n");
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  ASSERT_TRUE(out && err);
  EXPECT_EQ(AnswerCommonOptions(Parse({"--version"}), "tool", usage, out, err), 0);
  EXPECT_EQ(AnswerCommonOptions(Parse({"--help"}), "tool", usage, out, err), 0);
  EXPECT_EQ(AnswerCommonOptions(Parse({"-x"}), "tool", usage, out, err), 2);
  // No value means nothing was answered and the tool should carry on; status 0 and 2 mean it is
  // done.
  EXPECT_EQ(AnswerCommonOptions(Parse({"--force"}), "tool", usage, out, err), std::nullopt);
  const auto text = [](std::FILE* file) {
    // The stream was just written, so it has to be repositioned before reading. The lambda also
    // closes the file, so it can be used once for each.
    std::rewind(file);
    std::string all;
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) all += static_cast<char>(c);
    std::fclose(file);
    return all;
  };
  // The files hold the output of all four calls, which also shows that the --force call wrote
  // nothing.
  EXPECT_EQ(text(out), std::string("tool ") + VANTREL_VERSION + "\n" + usage);
  EXPECT_EQ(text(err), "tool: unknown option: -x (see --help)\nusage: tool [--force] FILE\n");
}

}  // namespace
}  // namespace vantrel
