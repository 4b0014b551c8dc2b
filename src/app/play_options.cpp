/*
 * Turns the command line into a PlayOptions value or a single error message. ParsePlayOptions
 * hands the splitting to ParseCommandLine with a table of known options, then walks the given
 * options in order, converting each value with the small parsers above it and stopping at the
 * first fault. PlayModeName gives the reverse of the mode parser for output, and PlayUsage holds
 * the help text. The option names, mode names and limits are repeated between table, branches,
 * messages and help, so a change to one has to be made in the others.
 */
#include "app/play_options.h"

#include <charconv>
#include <vector>

#include "platform/cli/command_line.h"

namespace vantrel {
namespace {

// The smallest window the game lays out, and a bound far beyond any display.
constexpr int kMinWindowSide = 180;
// The error for --window and its range are written out as text in ParsePlayOptions, so changing
// either limit means changing that message as well.
constexpr int kMaxWindowSide = 16384;

// Exact, case-sensitive match. It never yields GameMode::None, so a mode given with --play always
// names a game, and the main menu is reached by leaving the option out.
std::optional<GameMode> ModeFromName(std::string_view name) {
  if (name == "time-attack") return GameMode::TimeAttack;
  if (name == "limited-turns") return GameMode::LimitedTurns;
  if (name == "tutorial") return GameMode::Tutorial;
  return std::nullopt;
}

// The whole text must be digits. from_chars skips no spaces and takes no sign for an unsigned
// type, and it reports a number too big for 64 bits as an error. Text left over, as in "12ab",
// stops ptr before the end and is refused too.
std::optional<std::uint64_t> ParseSeed(std::string_view text) {
  std::uint64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// "WxH", each side a whole number from kMinSide to kMaxSide.
std::optional<WindowSize> ParseWindowSize(std::string_view text) {
  // Splits at the first x: "540x960" gives "540" and "960". A second x stays in the height, so
  // "540x960x2" fails there because its digits end early. A capital X is no separator.
  const std::size_t x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  const auto side = [](std::string_view digits) -> std::optional<int> {
    int value = 0;
    const char* end = digits.data() + digits.size();
    const auto [ptr, ec] = std::from_chars(digits.data(), end, value);
    if (digits.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    // A minus sign gets through from_chars for an int, but the lower limit refuses the result, so
    // "-540" fails here and not in the parse.
    if (value < kMinWindowSide || value > kMaxWindowSide) return std::nullopt;
    return value;
  };
  const auto width = side(text.substr(0, x));
  const auto height = side(text.substr(x + 1));
  // Both sides are parsed before either is checked, and one bad side refuses the whole size; no
  // half-filled WindowSize leaves this function.
  if (!width || !height) return std::nullopt;
  return WindowSize{*width, *height};
}

// Leaves the options empty, which is how callers tell a refusal from a result.
PlayOptionsResult Fail(std::string message) { return {std::nullopt, std::move(message)}; }

}  // namespace

// The names must match those ModeFromName accepts. There is no default case, so a compiler that
// warns about unhandled enumerators can point out a newly added mode; None leaves the switch and
// gives an empty name.
std::string_view PlayModeName(GameMode mode) {
  switch (mode) {
    case GameMode::TimeAttack:
      return "time-attack";
    case GameMode::LimitedTurns:
      return "limited-turns";
    case GameMode::Tutorial:
      return "tutorial";
    case GameMode::None:
      break;
  }
  return {};
}

// Checks run from the general to the particular: the splitter's own error, then stray arguments,
// then each option's value, then combinations. The first fault found is the one returned, so a
// line with two mistakes reports one of them. On success the error text is empty and unset
// optionals mean the option was not given.
PlayOptionsResult ParsePlayOptions(std::span<const std::string_view> args) {
  // The second text describes the value an option takes and is empty for the plain switches, whose
  // branches below read no value.
  static constexpr OptionRule kOptions[] = {
      {"play", "a mode: time-attack, limited-turns or tutorial"},
      {"data-dir", "a path"},
      {"settings", "a path"},
      {"screenshot", "a path"},
      {"script", "a path"},
      {"seed", "a number"},
      {"renderer", "a name: gl or software"},
      {"window", "a size: WIDTHxHEIGHT, e.g. 540x960"},
      {"fullscreen", ""},
      {"headless", ""},
      {"fixed-step", ""},
      {"autoplay", ""},
      {"exit-when-over", ""},
      {"reduced-motion", ""},
      {"verbose", ""},
  };
  const CommandLine line =
      ParseCommandLine(std::vector<std::string>(args.begin(), args.end()), {kOptions});
  if (!line.error.empty()) return Fail(line.error);
  if (!line.operands.empty()) {
    return Fail("unexpected argument: " + line.operands.front() + " (see --help)");
  }
  PlayOptions options;
  options.help = line.help;
  options.version = line.version;
  // options.mode is not an optional, so it needs this flag to notice a repeated --play. The
  // optional fields below show by themselves whether they were already set.
  bool modeGiven = false;
  for (const GivenOption& given : line.options) {
    const std::string flag = "--" + std::string(given.name);
    const std::string& value = given.value;
    if (given.name == "play") {
      if (modeGiven) return Fail("--play given twice");
      const auto mode = ModeFromName(value);
      if (!mode)
        return Fail("unknown mode for --play: " + value +
                    " (time-attack, limited-turns or tutorial)");
      options.mode = *mode;
      modeGiven = true;
    } else if (given.name == "data-dir" || given.name == "settings" || given.name == "screenshot" ||
               given.name == "script") {
      if (value.empty()) return Fail(flag + " needs a path");
      // Binds a reference to the one field this option fills, so the repeat check and the
      // assignment are written once for all four paths. script is the fallback arm: another path
      // option added to the condition above also needs its own arm here, or its value would land
      // in script.
      auto& target = given.name == "data-dir"     ? options.dataDir
                     : given.name == "settings"   ? options.settingsFile
                     : given.name == "screenshot" ? options.screenshot
                                                  : options.script;
      if (target) return Fail(flag + " given twice");
      target = std::filesystem::path(value);
    } else if (given.name == "seed") {
      if (options.seed) return Fail("--seed given twice");
      const auto seed = ParseSeed(value);
      if (!seed)
        return Fail("--seed takes a whole number from 0 to 18446744073709551615, not " + value);
      // Kept as an optional even for 0, so --seed 0 stays distinct from no seed at all.
      options.seed = seed;
    } else if (given.name == "renderer") {
      if (value == "gl") {
        options.renderer = WindowRenderer::Accelerated;
      } else if (value == "software") {
        options.renderer = WindowRenderer::Software;
      } else {
        return Fail("unknown renderer for --renderer: " + value + " (gl or software)");
      }
    } else if (given.name == "window") {
      if (options.window) return Fail("--window given twice");
      // Stored before it is checked: a bad size leaves the field empty, and the function then
      // returns the error, so the empty value is not mistaken for an absent option.
      options.window = ParseWindowSize(value);
      if (!options.window)
        return Fail("--window takes WIDTHxHEIGHT, each from 180 to 16384, not " + value);
    } else if (given.name == "fullscreen") {
      options.fullscreen = true;
    } else if (given.name == "headless") {
      options.headless = true;
    } else if (given.name == "fixed-step") {
      options.fixedStep = true;
    } else if (given.name == "autoplay") {
      options.autoplay = true;
    } else if (given.name == "exit-when-over") {
      options.exitWhenOver = true;
    } else if (given.name == "reduced-motion") {
      options.reducedMotion = true;
    } else {
      // Reached by whichever name has no branch above, which for this table is verbose. A new
      // entry in kOptions needs its own branch before this one, or it would switch on verbose
      // output.
      options.verbose = true;
    }
  }
  // Tested after the loop because the two options may come in either order.
  if (options.script && options.autoplay) {
    return Fail("--script and --autoplay cannot be used together: both play through the pointer");
  }
  return {options, {}};
}

// One literal joined from adjacent strings, so each line needs its own \n. The defaults, size
// units and key lists are plain text here and do not follow the code when it changes.
std::string PlayUsage() {
  return "usage: vantrel [OPTION]...\n"
         "\n"
         "Opens the main menu in a window, or with --play a game of that mode.\n"
         "\n"
         "  --play MODE        open a game of that mode at once: time-attack, limited-turns or\n"
         "                     tutorial\n"
         "  --data-dir DIR     one folder for the save data, the settings and the analytics\n"
         "                     log (default $VANTREL_DATA_DIR, else each in its own place:\n"
         "                     $XDG_DATA_HOME/vantrel or ~/.local/share/vantrel,\n"
         "                     $XDG_CONFIG_HOME/vantrel or ~/.config/vantrel,\n"
         "                     $XDG_STATE_HOME/vantrel or ~/.local/state/vantrel)\n"
         "  --settings FILE    product settings file (default: vantrel.conf next to the\n"
         "                     program, else in the installed data folder)\n"
         "  --seed S           seed of the board draws (repeatable games)\n"
         "  --renderer NAME    gl or software: SDL's renderer for the window (default: the\n"
         "                     graphics card's, unless it rasterises in software)\n"
         "  --window WxH       open the window WIDTH x HEIGHT screen units for this run\n"
         "  --fullscreen       open fullscreen for this run (the window's place, size and\n"
         "                     fullscreen are kept between runs; these two change them only\n"
         "                     if the window is changed while the game runs)\n"
         "  --headless         no window and no sound\n"
         "  --fixed-step       a fixed 1/60 s clock, frames as fast as possible\n"
         "  --autoplay         a bot plays through the pointer (from the menu: Time Attack)\n"
         "  --exit-when-over   quit once the final score is shown and print one JSON line\n"
         "  --screenshot FILE  write the last frame as PNG when the program ends\n"
         "  --script FILE      play the commands of FILE (- for standard input) through the\n"
         "                     input and print dump lines; see README.md\n"
         "  --reduced-motion   no shakes, shorter falls, no particles, no rain (as the\n"
         "                     setting, for this run)\n"
         "  --verbose          also print informational lines (as VANTREL_LOG=info)\n"
         "  -h, --help         this text\n"
         "  --version          the program's name and version\n"
         "\n"
         "An option's value may follow it (--seed 3) or be joined to it (--seed=3); \"--\"\n"
         "ends the options.\n"
         "\n"
         "In the menu: Esc closes the settings. In the game: drag a row or a column; Esc\n"
         "opens and closes the in-game menu.\n"
         "\n"
         "Keys: arrows or WASD move the cursor; Space picks its row, again its column, a\n"
         "third time lets go; the arrows along a picked line shift it, Return drops it,\n"
         "Esc lets go; P or Esc opens and closes the menu; Tab, Shift+Tab or the arrows\n"
         "move between buttons and Return presses one (a Bomb aim moves with the arrows and\n"
         "explodes with Return); F11 or Alt+Return: fullscreen;\n"
         "Ctrl+Q quits (a running game counts as given up).\n"
         "\n"
         "A game controller plays as the keys: D-pad or left stick = arrows, A = Return\n"
         "where it does something (a shifted line, a Bomb aim, a focused button) else Space,\n"
         "B = Esc, Start = P, the shoulders = Shift+Tab and Tab.\n";
}

}  // namespace vantrel
