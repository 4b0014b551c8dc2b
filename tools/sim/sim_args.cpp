/*
 * Turns the argument list into a SimArgs holding either checked options or an error message.
 * ParseCommandLine sorts the words by the option table, then each value passes its range check
 * before it replaces a default. The first bad value ends the parse.
 */
#include "sim_args.h"

#include <charconv>

#include "platform/cli/command_line.h"

namespace vantrel {
namespace {

// Gives nullopt unless the whole text is a number within low..high. from_chars stops at the first
// character that does not fit, so the end check is what rejects "12x"; empty text, a leading plus
// or a value too large for Int comes back as an error. With limits 1 and 256, "256" passes while
// "0" and "257" do not.
template <typename Int>
std::optional<Int> ParseWhole(const std::string& text, Int low, Int high) {
  Int value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value < low || value > high)
    return std::nullopt;
  return value;
}

}  // namespace

// The limits are written out by hand here and again in ParseSimArgs, in both its checks and its
// messages, so change them together.
std::string SimUsage() {
  return "usage: vantrel-sim [--games N] [--seed S] [--bot greedy|random] [--turns T] [--trace]\n"
         "                   [--threads N]\n"
         "\n"
         "Plays games with a bot, without a window, and prints their scores as one JSON line.\n"
         "\n"
         "  --games N    games to play, 1..100000000 (default 100)\n"
         "  --seed S     seed of the games, 0..18446744073709551615 (default: from the clock)\n"
         "  --bot B      greedy (best whole cascade) or random (any completing shift), default\n"
         "               greedy\n"
         "  --turns T    counted moves per game, 1..1000000 (default 20)\n"
         "  --trace      one JSON line per move on stderr\n"
         "  --threads N  threads sharing the games, 1..256 (default 1); the totals are those\n"
         "               of one thread. --trace plays on one thread only\n"
         "  -h, --help   this text\n"
         "  --version    the program's name and version\n";
}

SimArgs ParseSimArgs(const std::vector<std::string>& args) {
  static constexpr OptionRule kOptions[] = {{"games", "a value"}, {"seed", "a value"},
                                            {"bot", "a value"},   {"turns", "a value"},
                                            {"trace", ""},        {"threads", "a value"}};
  SimArgs parsed;
  // Returns a copy of what was parsed so far along with the message, so callers must test error
  // before they use the options.
  const auto fail = [&parsed](std::string message) {
    parsed.error = std::move(message);
    return parsed;
  };
  const CommandLine line = ParseCommandLine(args, {kOptions});
  if (!line.error.empty()) return fail(line.error);
  if (!line.operands.empty()) {
    return fail("unexpected argument: " + line.operands.front() + " (see --help)");
  }
  parsed.help = line.help;
  parsed.version = line.version;
  for (const GivenOption& given : line.options) {
    const std::string& value = given.value;
    if (given.name == "trace") {
      parsed.options.trace = true;
    } else if (given.name == "games") {
      const auto games = ParseWhole<std::int64_t>(value, 1, 100'000'000);
      if (!games)
        return fail("--games wants a whole number from 1 to 100000000, not '" + value + "'");
      parsed.options.games = *games;
    } else if (given.name == "seed") {
      // The range is that of the type itself, so 18446744073709551616 is refused by from_chars as
      // an overflow, not by the limits.
      const auto seed = ParseWhole<std::uint64_t>(value, 0, UINT64_MAX);
      if (!seed)
        return fail("--seed wants a whole number from 0 to 18446744073709551615, not '" + value +
                    "'");
      parsed.options.seed = *seed;
      parsed.seedGiven = true;
    } else if (given.name == "threads") {
      const auto threads = ParseWhole<std::int32_t>(value, 1, 256);
      if (!threads)
        return fail("--threads wants a whole number from 1 to 256, not '" + value + "'");
      parsed.options.threads = *threads;
    } else if (given.name == "bot") {
      if (value == "greedy") {
        parsed.options.bot = BotKind::Greedy;
      } else if (value == "random") {
        parsed.options.bot = BotKind::Random;
      } else {
        return fail("--bot wants greedy or random, not '" + value + "'");
      }
    } else {
      // Turns is what remains after the names above. A new entry in kOptions needs its own branch,
      // or its value would be stored as turns.
      const auto turns = ParseWhole<std::int32_t>(value, 1, 1'000'000);
      if (!turns)
        return fail("--turns wants a whole number from 1 to 1000000, not '" + value + "'");
      parsed.options.turns = *turns;
    }
  }
  // Tested after the loop so that either order is caught: --threads 2 --trace is refused just as
  // --trace --threads 2 is, while --trace --threads 1 passes.
  if (parsed.options.trace && parsed.options.threads > 1)
    return fail("--trace writes the moves in order, so it cannot go with --threads above 1");
  return parsed;
}

}  // namespace vantrel
