/*
 * Checks the game simulator at three levels: parsing the command line into SimOptions, running
 * games in process through RunSimulation, and starting the built command in a shell. The
 * in-process tests compare repeated runs, thread counts, bots and seeds, using the trace lines to
 * recount what the summary claims. The command tests look at the exit code and at what goes to
 * standard output and standard error. Timing differs from run to run, so it is taken out before
 * summaries are compared.
 */
#include "simulation.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "sim_args.h"

namespace vantrel {
namespace {

struct ArgCase {
  std::vector<std::string> args;
  const char* error;  // part of the expected message, or nullptr when accepted
  // GoogleTest finds this by name and prints the arguments of a failing case with it.
  friend void PrintTo(const ArgCase& c, std::ostream* out) {
    for (const auto& a : c.args) *out << a << ' ';
  }
};

class SimArgsTest : public ::testing::TestWithParam<ArgCase> {};

TEST_P(SimArgsTest, AcceptsOrRefusesWithAReason) {
  const SimArgs parsed = ParseSimArgs(GetParam().args);
  if (GetParam().error == nullptr) {
    // The message is evaluated only when the check fails, and then there is an error to
    // dereference.
    EXPECT_FALSE(parsed.error.has_value()) << *parsed.error;
  } else {
    // ASSERT, because the next lines dereference the error.
    ASSERT_TRUE(parsed.error.has_value());
    EXPECT_NE(parsed.error->find(GetParam().error), std::string::npos) << *parsed.error;
    // The command prints this message as one line ahead of the usage text, so it may not hold a
    // line break.
    EXPECT_EQ(parsed.error->find('\n'), std::string::npos);
  }
}

// Values sit on both sides of the limits: the largest 64-bit seed passes and one more is refused,
// and threads run from 1 to 256. Tracing goes with one thread only. After "--" nothing counts as
// an option, so "--trace" there is a stray argument.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, SimArgsTest,
    ::testing::Values(
        ArgCase{{}, nullptr}, ArgCase{{"--games", "5", "--seed", "0", "--bot", "random"}, nullptr},
        ArgCase{{"--turns", "1", "--trace"}, nullptr},
        ArgCase{{"--seed", "18446744073709551615"}, nullptr}, ArgCase{{"--games"}, "needs a value"},
        ArgCase{{"--games", "0"}, "--games"}, ArgCase{{"--games", "-3"}, "--games"},
        ArgCase{{"--games", "12abc"}, "--games"},
        ArgCase{{"--seed", "18446744073709551616"}, "--seed"}, ArgCase{{"--seed", ""}, "--seed"},
        ArgCase{{"--bot", "clever"}, "--bot"}, ArgCase{{"--turns", "0"}, "--turns"},
        ArgCase{{"--turns", "20", "--frobnicate"}, "unknown option: --frobnicate"},
        ArgCase{{"--turns=20", "--games=3", "--", "--trace"}, "unexpected argument: --trace"},
        ArgCase{{"--trace=1"}, "--trace takes no value"}, ArgCase{{"--threads", "256"}, nullptr},
        ArgCase{{"--threads", "0"}, "--threads"}, ArgCase{{"--threads", "257"}, "--threads"},
        ArgCase{{"--threads", "2", "--trace"}, "--trace"},
        ArgCase{{"--threads", "1", "--trace"}, nullptr},
        ArgCase{{"games", "5"}, "unexpected argument: games"}));

TEST(SimArgsTest, ValuesLandInTheOptions) {
  const SimArgs parsed =
      ParseSimArgs({"--games", "7", "--seed", "42", "--bot", "random", "--turns", "3", "--trace"});
  ASSERT_FALSE(parsed.error.has_value());
  EXPECT_EQ(parsed.options.games, 7);
  EXPECT_EQ(parsed.options.seed, 42u);
  // Whether a seed was given is kept apart from its value, so that a chosen seed can be told from
  // the default.
  EXPECT_TRUE(parsed.seedGiven);
  EXPECT_EQ(parsed.options.bot, BotKind::Random);
  EXPECT_EQ(parsed.options.turns, 3);
  EXPECT_TRUE(parsed.options.trace);
  EXPECT_FALSE(ParseSimArgs({}).seedGiven);
}

TEST(SimulationTest, SameSeedSameGamesAndEveryTurnCounted) {
  SimOptions options;
  options.games = 20;
  options.seed = 5;
  // Tracing hands the callback one line per move, which lets the test recount the totals.
  options.trace = true;
  for (const BotKind bot : {BotKind::Greedy, BotKind::Random}) {
    options.bot = bot;
    std::vector<std::string> first;
    std::vector<std::string> second;
    const SimResult a =
        RunSimulation(options, [&](const std::string& line) { first.push_back(line); });
    const SimResult b =
        RunSimulation(options, [&](const std::string& line) { second.push_back(line); });
    // Compares the traces line by line; equal means alone could hide games that differ.
    EXPECT_EQ(first, second);
    EXPECT_EQ(a.meanScore, b.meanScore);
    EXPECT_EQ(a.games, 20);
    // A game makes 20 moves unless it met a dead board first.
    EXPECT_EQ(static_cast<std::int64_t>(first.size()), a.moves);
    // Games run to 0 turns left, except those that met a dead board, which stop short.
    std::map<int, int> lastTurnsLeft;
    // Captures the game number and the turns left; whatever stands between them is skipped.
    const std::regex fields("\\{\"game\":([0-9]+),.*\"turns_left\":(-?[0-9]+)\\}");
    for (const std::string& line : first) {
      std::smatch m;
      ASSERT_TRUE(std::regex_match(line, m, fields)) << line;
      // Later lines overwrite earlier ones, so each game ends up with the turns left after its
      // last move.
      lastTurnsLeft[std::stoi(m[1])] = std::stoi(m[2]);
    }
    std::int64_t stoppedShort = 0;
    // A game with turns still left must have stopped at a dead board, so this count has to equal
    // deadBoards.
    for (const auto& [game, left] : lastTurnsLeft) stoppedShort += left > 0 ? 1 : 0;
    EXPECT_EQ(lastTurnsLeft.size(), 20u);
    EXPECT_EQ(stoppedShort, a.deadBoards);
    EXPECT_LE(a.moves, 20 * 20);
    // Every game makes at least one move.
    EXPECT_GE(a.moves, a.games);
    EXPECT_LE(a.minScore, a.maxScore);
    // The least a move can earn is three tiles at combo 1: 3 * 10 * 1 = 30.
    EXPECT_GE(a.minScore, 30);
    EXPECT_GE(a.maxCombo, 1);
  }
}

// The summary without its timing.
std::string Totals(const SimOptions& options, SimResult result) {
  // The result was passed by value, so the caller's timing stays as it was.
  result.seconds = 0.0;
  return ResultJson(options, result);
}

TEST(SimulationTest, ThreadsGiveTheTotalsOfOneThread) {
  const auto ignore = [](const std::string&) {};
  for (const BotKind bot : {BotKind::Greedy, BotKind::Random}) {
    SimOptions options;
    options.games = 61;  // not a multiple of the thread counts below
    options.seed = 11;
    options.bot = bot;
    const SimResult one = RunSimulation(options, ignore);
    // 61 games leave a remainder for 2, 3 and 8 threads, and 100 threads are more than there are
    // games.
    for (const std::int32_t threads : {2, 3, 8, 100}) {
      options.threads = threads;
      // Both summaries are written with the same options, so a difference can only come from the
      // results.
      EXPECT_EQ(Totals(options, RunSimulation(options, ignore)), Totals(options, one)) << threads;
    }
  }
}

TEST(SimulationTest, GreedyScoresMoreThanRandom) {
  SimOptions options;
  options.games = 30;
  options.seed = 9;
  const auto ignore = [](const std::string&) {};
  // The bot is not set before this run, so the comparison relies on Greedy being the default in
  // SimOptions.
  const double greedy = RunSimulation(options, ignore).meanScore;
  options.bot = BotKind::Random;
  const double random = RunSimulation(options, ignore).meanScore;
  EXPECT_GT(greedy, random);
}

TEST(SimulationTest, DifferentSeedsPlayDifferentGames) {
  SimOptions options;
  options.games = 5;
  const auto ignore = [](const std::string&) {};
  options.seed = 1;
  const SimResult a = RunSimulation(options, ignore);
  options.seed = 2;
  const SimResult b = RunSimulation(options, ignore);
  // Would fail if the seed were ignored, as both runs would then play the same games.
  EXPECT_NE(a.meanScore, b.meanScore);
}

// Runs the built command with its output streams captured.
struct CommandRun {
  // Stays -1 unless the command ran to a normal exit, so a crash cannot pass for a real exit code.
  int exitCode = -1;
  std::string out;
  std::string err;
};

CommandRun RunSim(const std::string& arguments) {
  // The process id keeps test processes that run side by side out of each other's files. Calls
  // within one process share the folder, so they have to run one after another.
  const auto dir =
      std::filesystem::temp_directory_path() / ("vantrel-sim-test-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto outPath = dir / "out";
  const auto errPath = dir / "err";
  // The paths are quoted against spaces, but the arguments are not, so that the shell splits them
  // into separate flags.
  const std::string command = std::string("'") + VANTREL_SIM_PATH + "' " + arguments + " >'" +
                              outPath.string() + "' 2>'" + errPath.string() + "'";
  const int status = std::system(command.c_str());
  CommandRun run;
  // std::system returns a wait status, not the exit code; a command ended by a signal has no exit
  // code to extract.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  const auto slurp = [](const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  };
  // Both files must be read before the folder is removed.
  run.out = slurp(outPath);
  run.err = slurp(errPath);
  std::filesystem::remove_all(dir);
  return run;
}

// Replaces the one field that depends on the clock, leaving the rest of the text to be compared
// exactly.
std::string WithoutSpeed(const std::string& json) {
  return std::regex_replace(json, std::regex("\"moves_per_second\":[0-9.]+"),
                            "\"moves_per_second\":_");
}

TEST(SimCommandTest, PrintsOneJsonObjectAndTheSameForTheSameSeed) {
  const CommandRun first = RunSim("--games 4 --seed 11 --bot greedy --trace");
  const CommandRun second = RunSim("--games 4 --seed 11 --bot greedy --trace");
  ASSERT_EQ(first.exitCode, 0) << first.err;
  EXPECT_EQ(WithoutSpeed(first.out), WithoutSpeed(second.out));
  // The trace carries no timing, so it is compared as it is.
  EXPECT_EQ(first.err, second.err);
  // regex_match must cover the whole output, so extra text, a second object or a missing final
  // newline fails. It also fixes the order of the fields.
  EXPECT_TRUE(std::regex_match(
      first.out,
      std::regex(
          "\\{\"games\":4,\"seed\":11,\"bot\":\"greedy\",\"turns\":20,\"mean_score\":[0-9.]+,"
          "\"min_score\":[0-9]+,\"max_score\":[0-9]+,\"max_combo\":[0-9]+,\"dead_boards\":[0-9]+,"
          "\"pattern_dead_mismatches\":\\{\"judged_dead_with_move\":[0-9]+,"
          "\"judged_alive_without_move\":[0-9]+\\},\"moves_per_second\":[0-9]+\\}\n")))
      << first.out;
  // Games are counted from 0 and moves from 1. The trace goes to standard error, which keeps
  // standard output to the one object.
  EXPECT_NE(first.err.find("{\"game\":0,\"move\":1,"), std::string::npos);
  EXPECT_EQ(RunSim("--games 2 --seed 11").err, "");
}

TEST(SimCommandTest, BadFlagPrintsOneLineAndUsageAndExitsTwo) {
  for (const char* arguments : {"--bogus", "--games", "--bot smart", "--turns x"}) {
    const CommandRun run = RunSim(arguments);
    EXPECT_EQ(run.exitCode, 2) << arguments;
    EXPECT_EQ(run.out, "") << arguments;
    // rfind with position 0 can match only at the start, which makes it a prefix test.
    EXPECT_EQ(run.err.rfind("vantrel-sim: ", 0), 0u) << run.err;
    // Without a line break, npos + 1 wraps to 0 and this is the whole text, which starts with the
    // error prefix, so the usage check below still fails.
    const std::string secondLine = run.err.substr(run.err.find('\n') + 1);
    EXPECT_EQ(secondLine.rfind("usage: vantrel-sim", 0), 0u) << run.err;
  }
}

TEST(SimCommandTest, ResultThatCannotBeWrittenIsAFailure) {
  // Writes to /dev/full fail as on a full disk. Output may be buffered, so the error can surface
  // as late as the final flush. RunSim cannot be used, since it sends standard output to its own
  // file.
  const std::string command =
      std::string("'") + VANTREL_SIM_PATH + "' --games 1 --seed 1 >/dev/full 2>/dev/null";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
}

// Usage that was asked for goes to standard output with exit code 0, unlike the usage after a bad
// flag, which goes to standard error with 2.
TEST(SimCommandTest, HelpPrintsUsageAndSucceeds) {
  const CommandRun run = RunSim("--help");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.out.rfind("usage: vantrel-sim", 0), 0u);
}

}  // namespace
}  // namespace vantrel
