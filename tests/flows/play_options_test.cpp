/*
 * Checks how command-line arguments become play options, and the exact message when they do not.
 * Each test hands a list of arguments to the parser and looks at one result, which carries either
 * the options or an error text. Accepted lines are compared field by field, refused ones by their
 * full wording, so rewording a message means changing its row here. The usage text and the mode
 * names are checked against the same spellings the parser takes.
 */
#include "app/play_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantrel {
namespace {

// Lets a test write its arguments as a braced list. The program's own name is not among them.
PlayOptionsResult Parse(std::vector<std::string_view> args) { return ParsePlayOptions(args); }

// Gives nearly every option once in its separate form, with the value as the next argument. The
// seed is the largest that 64 unsigned bits hold, so a parser going through a signed or narrower
// type would fail.
TEST(PlayOptionsTest, TakesEveryOption) {
  const PlayOptionsResult result = Parse(
      {"--play", "limited-turns", "--data-dir", "/tmp/d", "--settings", "s.conf", "--seed",
       "18446744073709551615", "--headless", "--fixed-step", "--autoplay", "--exit-when-over",
       "--screenshot", "out.png", "--reduced-motion", "--window", "972x1728", "--fullscreen"});
  ASSERT_TRUE(result.options) << result.error;
  const PlayOptions& o = *result.options;
  EXPECT_EQ(o.mode, GameMode::LimitedTurns);
  EXPECT_EQ(o.dataDir, std::filesystem::path("/tmp/d"));
  EXPECT_EQ(o.settingsFile, std::filesystem::path("s.conf"));
  EXPECT_EQ(o.seed, 18446744073709551615ull);
  // Joined into one check, as these are switches without a value.
  EXPECT_TRUE(o.headless && o.fixedStep && o.autoplay && o.exitWhenOver && o.reducedMotion);
  EXPECT_EQ(o.screenshot, std::filesystem::path("out.png"));
  ASSERT_TRUE(o.window);
  EXPECT_EQ(o.window->width, 972);
  EXPECT_EQ(o.window->height, 1728);
  EXPECT_TRUE(o.fullscreen);
  EXPECT_FALSE(o.help);
}

TEST(PlayOptionsTest, TakesJoinedValuesAndTheCommonOptions) {
  const PlayOptionsResult result =
      Parse({"--play=tutorial", "--seed=5", "--data-dir=/tmp/d", "--verbose", "-h", "--version"});
  ASSERT_TRUE(result.options) << result.error;
  EXPECT_EQ(result.options->mode, GameMode::Tutorial);
  EXPECT_EQ(result.options->seed, 5u);
  EXPECT_EQ(result.options->dataDir, std::filesystem::path("/tmp/d"));
  EXPECT_TRUE(result.options->verbose && result.options->help && result.options->version);
  // Parsed anew from an empty line, so the switches above are shown to be off unless asked for.
  EXPECT_FALSE(Parse({}).options->verbose || Parse({}).options->version);
}

TEST(PlayOptionsTest, TakesAScriptFromAFileOrStandardInput) {
  // A lone dash is kept as the path, although other arguments that begin with a dash are read as
  // options. The option after it must still be seen, which shows that the script takes exactly one
  // argument.
  for (const std::string_view path : {"moves.txt", "-"}) {
    const PlayOptionsResult result = Parse({"--headless", "--script", path, "--fixed-step"});
    ASSERT_TRUE(result.options) << result.error;
    EXPECT_EQ(result.options->script, std::filesystem::path(path));
    EXPECT_TRUE(result.options->fixedStep);
  }
  EXPECT_FALSE(Parse({}).options->script);
  EXPECT_NE(PlayUsage().find("--script FILE"), std::string::npos);
}

TEST(PlayOptionsTest, DefaultsToTheMainMenuInAWindow) {
  const PlayOptionsResult result = Parse({});
  ASSERT_TRUE(result.options);
  // No mode stands for the main menu.
  EXPECT_EQ(result.options->mode, GameMode::None);
  EXPECT_FALSE(result.options->headless);
  // An unset seed is not the same as seed 0, so the field is left empty instead of given a default
  // number.
  EXPECT_FALSE(result.options->seed);
  EXPECT_EQ(result.options->renderer, WindowRenderer::Automatic);
  EXPECT_FALSE(result.options->window);
  EXPECT_FALSE(result.options->fullscreen);
}

TEST(PlayOptionsTest, TakesTheRendererByName) {
  const std::pair<std::string_view, WindowRenderer> cases[] = {
      {"gl", WindowRenderer::Accelerated}, {"software", WindowRenderer::Software}};
  for (const auto& [name, renderer] : cases) {
    const PlayOptionsResult result = Parse({"--renderer", name});
    ASSERT_TRUE(result.options) << name;
    EXPECT_EQ(result.options->renderer, renderer);
  }
  EXPECT_NE(PlayUsage().find("--renderer"), std::string::npos);
}

// Each row pairs a bad line with its whole message. The seed rows sit at the edges:
// 18446744073709551616 is one above the largest, -1 is below the smallest, and 12x begins with a
// valid number. The window rows do the same: 100 is under the minimum of 180, and 99999 is over
// the maximum of 16384.
TEST(PlayOptionsTest, RefusesBadCommandLinesWithOneLine) {
  const struct {
    // An option is not taken as the value of the one before it, so --data-dir followed by
    // --headless lacks its path. Repeating an option is refused even with the same value, scripts
    // and autoplay clash in either order, and after a bare -- even --headless is a plain argument.
    std::vector<std::string_view> args;
    std::string error;
  } cases[] = {
      {{"--play"}, "--play needs a mode: time-attack, limited-turns or tutorial"},
      {{"--play", "arcade"},
       "unknown mode for --play: arcade (time-attack, limited-turns or tutorial)"},
      {{"--play", "time-attack", "--play", "limited-turns"}, "--play given twice"},
      {{"--seed", "12x"}, "--seed takes a whole number from 0 to 18446744073709551615, not 12x"},
      {{"--seed", "18446744073709551616"},
       "--seed takes a whole number from 0 to 18446744073709551615, not 18446744073709551616"},
      {{"--seed", "-1"}, "--seed takes a whole number from 0 to 18446744073709551615, not -1"},
      {{"--seed"}, "--seed needs a number"},
      {{"--seed", "1", "--seed", "2"}, "--seed given twice"},
      {{"--data-dir", "--headless"}, "--data-dir needs a path"},
      {{"--screenshot"}, "--screenshot needs a path"},
      {{"--settings", "a", "--settings", "b"}, "--settings given twice"},
      {{"--renderer"}, "--renderer needs a name: gl or software"},
      {{"--renderer", "vulkan"}, "unknown renderer for --renderer: vulkan (gl or software)"},
      {{"--window"}, "--window needs a size: WIDTHxHEIGHT, e.g. 540x960"},
      {{"--window", "540"}, "--window takes WIDTHxHEIGHT, each from 180 to 16384, not 540"},
      {{"--window", "540x"}, "--window takes WIDTHxHEIGHT, each from 180 to 16384, not 540x"},
      {{"--window", "100x960"}, "--window takes WIDTHxHEIGHT, each from 180 to 16384, not 100x960"},
      {{"--window", "540x99999"},
       "--window takes WIDTHxHEIGHT, each from 180 to 16384, not 540x99999"},
      {{"--window", "540x960", "--window", "540x960"}, "--window given twice"},
      {{"--script"}, "--script needs a path"},
      {{"--script", "a", "--script", "b"}, "--script given twice"},
      {{"--script", "-", "--autoplay"},
       "--script and --autoplay cannot be used together: both play through the pointer"},
      {{"--autoplay", "--script", "moves.txt"},
       "--script and --autoplay cannot be used together: both play through the pointer"},
      {{"limited-turns"}, "unexpected argument: limited-turns (see --help)"},
      {{"--seed=12x"}, "--seed takes a whole number from 0 to 18446744073709551615, not 12x"},
      {{"--data-dir="}, "--data-dir needs a path"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--", "--headless"}, "unexpected argument: --headless (see --help)"},
  };
  for (const auto& c : cases) {
    const PlayOptionsResult result = Parse(c.args);
    // A refused line gives no options at all, not a partly filled set.
    EXPECT_FALSE(result.options) << c.error;
    EXPECT_EQ(result.error, c.error);
    // Keeps the message to a single line, also for rows added later.
    EXPECT_EQ(result.error.find('\n'), std::string::npos);
  }
}

TEST(PlayOptionsTest, NamesTheModesAsTheCommandLineDoes) {
  EXPECT_EQ(PlayModeName(GameMode::TimeAttack), "time-attack");
  EXPECT_EQ(PlayModeName(GameMode::LimitedTurns), "limited-turns");
  EXPECT_EQ(PlayModeName(GameMode::Tutorial), "tutorial");
  // Without a mode there is no word to put on the command line, so the name is empty.
  EXPECT_EQ(PlayModeName(GameMode::None), "");
  // Goes there and back: the name made from a mode must be one that --play accepts and turns into
  // the same mode. A new mode has to be added to this list to be covered.
  for (const GameMode mode : {GameMode::TimeAttack, GameMode::LimitedTurns, GameMode::Tutorial}) {
    const std::string name(PlayModeName(mode));
    const PlayOptionsResult result = Parse({"--play", name});
    ASSERT_TRUE(result.options);
    EXPECT_EQ(result.options->mode, mode);
  }
  EXPECT_NE(PlayUsage().find("--exit-when-over"), std::string::npos);
  EXPECT_NE(PlayUsage().find("--reduced-motion"), std::string::npos);
  EXPECT_FALSE(Parse({}).options->reducedMotion);
}

}  // namespace
}  // namespace vantrel
