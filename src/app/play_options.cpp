#include "app/play_options.h"

#include <charconv>

namespace vantrel {
namespace {

std::optional<GameMode> ModeFromName(std::string_view name) {
  if (name == "time-attack") return GameMode::TimeAttack;
  if (name == "limited-turns") return GameMode::LimitedTurns;
  if (name == "tutorial") return GameMode::Tutorial;
  return std::nullopt;
}

std::optional<std::uint64_t> ParseSeed(std::string_view text) {
  std::uint64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

PlayOptionsResult Fail(std::string message) { return {std::nullopt, std::move(message)}; }

}  // namespace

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

PlayOptionsResult ParsePlayOptions(std::span<const std::string_view> args) {
  PlayOptions options;
  bool modeGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    // Options with a value take the next argument, which must not look like an option.
    const auto value = [&]() -> std::optional<std::string_view> {
      if (i + 1 >= args.size() || args[i + 1].starts_with("--")) return std::nullopt;
      return args[++i];
    };
    if (arg == "--play") {
      if (modeGiven) return Fail("--play given twice");
      const auto name = value();
      if (!name) return Fail("--play needs a mode: time-attack, limited-turns or tutorial");
      const auto mode = ModeFromName(*name);
      if (!mode)
        return Fail("unknown mode for --play: " + std::string(*name) +
                    " (time-attack, limited-turns or tutorial)");
      options.mode = *mode;
      modeGiven = true;
    } else if (arg == "--data-dir" || arg == "--settings" || arg == "--screenshot" ||
               arg == "--script") {
      const auto path = value();
      if (!path || path->empty()) return Fail(std::string(arg) + " needs a path");
      auto& target = arg == "--data-dir"     ? options.dataDir
                     : arg == "--settings"   ? options.settingsFile
                     : arg == "--screenshot" ? options.screenshot
                                             : options.script;
      if (target) return Fail(std::string(arg) + " given twice");
      target = std::filesystem::path(*path);
    } else if (arg == "--seed") {
      const auto text = value();
      if (!text) return Fail("--seed needs a number");
      if (options.seed) return Fail("--seed given twice");
      const auto seed = ParseSeed(*text);
      if (!seed)
        return Fail("--seed takes a whole number from 0 to 18446744073709551615, not " +
                    std::string(*text));
      options.seed = seed;
    } else if (arg == "--renderer") {
      const auto name = value();
      if (!name) return Fail("--renderer needs a name: gl or software");
      if (*name == "gl") {
        options.renderer = WindowRenderer::Accelerated;
      } else if (*name == "software") {
        options.renderer = WindowRenderer::Software;
      } else {
        return Fail("unknown renderer for --renderer: " + std::string(*name) + " (gl or software)");
      }
    } else if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--fixed-step") {
      options.fixedStep = true;
    } else if (arg == "--autoplay") {
      options.autoplay = true;
    } else if (arg == "--exit-when-over") {
      options.exitWhenOver = true;
    } else if (arg == "--reduced-motion") {
      options.reducedMotion = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else {
      return Fail("unknown option: " + std::string(arg) + " (see --help)");
    }
  }
  if (options.script && options.autoplay) {
    return Fail("--script and --autoplay cannot be used together: both play through the pointer");
  }
  return {options, {}};
}

std::string PlayUsage() {
  return "usage: vantrel [options]\n"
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
         "  --headless         no window and no sound\n"
         "  --fixed-step       a fixed 1/60 s clock, frames as fast as possible\n"
         "  --autoplay         a bot plays through the pointer (from the menu: Time Attack)\n"
         "  --exit-when-over   quit once the final score is shown and print one JSON line\n"
         "  --screenshot FILE  write the last frame as PNG when the program ends\n"
         "  --script FILE      play the commands of FILE (- for standard input) through the\n"
         "                     input and print dump lines; see README.md\n"
         "  --reduced-motion   no shakes, shorter falls, no particles, no rain (as the\n"
         "                     setting, for this run)\n"
         "  --help             this text\n"
         "\n"
         "In the menu: Esc closes the settings. In the game: drag a row or a column; Esc\n"
         "opens and closes the in-game menu.\n"
         "\n"
         "Keys: arrows or WASD move the cursor; Space picks its row, again its column, a\n"
         "third time lets go; the arrows along a picked line shift it, Return drops it,\n"
         "Esc lets go; P or Esc opens and closes the menu; Tab, Shift+Tab or the arrows\n"
         "move between buttons and Return presses one (a Bomb aim moves with the arrows and\n"
         "explodes with Return); F11 or Alt+Return: fullscreen.\n"
         "\n"
         "A game controller plays as the keys: D-pad or left stick = arrows, A = Return\n"
         "where it does something (a shifted line, a Bomb aim, a focused button) else Space,\n"
         "B = Esc, Start = P, the shoulders = Shift+Tab and Tab.\n";
}

}  // namespace vantrel
