/*
 * Turns one line of script text into a typed command, nothing, or an error text, without touching
 * the game. ParseScriptLine cuts the comment, splits off the first word and picks the branch for
 * it; small helpers read the arguments and give nullopt for anything malformed or out of range,
 * which the branch turns into its own message. Ranges are settled here, so whoever runs the
 * command can use its numbers without testing them again. No state is kept between lines.
 */
#include "app/script_command.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/media/sdl_event_translation.h"
#include "rules/board_types.h"
#include "rules/decimal_chars.h"

namespace vantrel {
namespace {

// A finger crosses the board at most once in one stroke; a longer move is a typing error, and
// an unbounded one would queue events without end.
constexpr double kMaxCellsMoved = BOARD_SIZE - 1;
// A day of game time: no test or replay waits longer, and no wait may outlast the program.
constexpr double kMaxWaitSeconds = 24 * 60 * 60;

// '\r' counts as white space, so a script with CR LF line ends gives the same words as one with LF
// alone.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  while (true) {
    text = Trim(text);
    if (text.empty()) return words;
    std::size_t end = 0;
    while (end < text.size() && !IsSpace(text[end])) ++end;
    words.push_back(text.substr(0, end));
    text.remove_prefix(end);
  }
}

// Infinity and NaN are refused here because NaN would slip through the callers' range tests: both
// `value < 0` and `value > max` are false for it.
std::optional<double> Number(std::string_view text) {
  const std::optional<double> value = ParseDecimalDouble(text);
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

std::optional<double> CellsMoved(std::string_view text) {
  const std::optional<double> value = Number(text);
  if (!value || std::abs(*value) > kMaxCellsMoved) return std::nullopt;
  return value;
}

// from_chars stops at the first character it cannot use, so `ptr` must have reached the end: "3x"
// and "2.5" are refused for what is left over. "-1" does parse and fails the range test, while
// "+3" fails at once, since from_chars takes no plus sign.
std::optional<int> Cell(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end || value < 0 || value >= BOARD_SIZE) {
    return std::nullopt;
  }
  return value;
}

// A window's side in pixels: 1 to 16384, the most a renderer's texture takes.
std::optional<int> Pixels(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end || value < 1 || value > 16384) {
    return std::nullopt;
  }
  return value;
}

// Folds only the ASCII letters A to Z, so the result does not depend on the locale.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(text[i]) != lower(prefix[i])) return false;
  }
  return true;
}

ScriptLine Command(ScriptCommand command) {
  return {ScriptLine::Kind::Command, std::move(command), {}};
}

ScriptLine Error(std::string reason) { return {ScriptLine::Kind::Error, {}, std::move(reason)}; }

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// "Ctrl+Shift+P": the modifiers in front, in any order and case, then an SDL key name.
ScriptLine ParseKey(std::string_view rest) {
  KeyModifiers modifiers;
  std::string_view name = rest;
  // Passes repeat until one strips nothing, which allows any order. "Ctrl+Shift+P" loses "Ctrl+"
  // in the first pass, as "Shift+" was tried before it, then "Shift+" in the second; the third
  // finds nothing and leaves "P".
  for (bool found = true; found;) {
    found = false;
    for (auto [prefix, flag] : {std::pair<std::string_view, bool*>{"Shift+", &modifiers.shift},
                                {"Ctrl+", &modifiers.ctrl},
                                {"Alt+", &modifiers.alt}}) {
      // A prefix is taken off only when something follows it, so "Ctrl++" means the key "+" with
      // Ctrl, and a lone "Shift+" stays whole and is looked up as a key name.
      if (StartsWithNoCase(name, prefix) && name.size() > prefix.size()) {
        *flag = true;
        name.remove_prefix(prefix.size());
        found = true;
      }
    }
  }
  if (name.empty()) return Error("key needs a key name, such as Escape, Return, Space, Left or P");
  const std::optional<WindowEvent> event = KeyDownByName(name, modifiers);
  if (!event) return Error("unknown key name " + Quoted(name));
  return Command(script::PressKey{*event});
}

ScriptLine ParsePad(std::string_view name) {
  if (name.empty())
    return Error("pad needs a button name, such as a, b, start, dpup or leftshoulder");
  const std::optional<WindowEvent> event = PadButtonDownByName(name);
  if (!event) {
    return Error("unknown pad button " + Quoted(name) +
                 " (a, b, start, dpup, dpdown, dpleft, dpright, leftshoulder, rightshoulder)");
  }
  return Command(script::PressPad{*event});
}

}  // namespace

// The NUL test comes before the comment is cut, so a NUL inside a comment is refused as well.
// Columns count from 1.
ScriptLine ParseScriptLine(std::string_view line) {
  // Named rather than quoted: a NUL would cut the message that shows it short.
  if (const std::size_t nul = line.find('\0'); nul != std::string_view::npos) {
    return Error("a NUL byte at column " + std::to_string(nul + 1) + "; scripts are text");
  }
  // The cut is made at the first '#' wherever it stands, with no way to escape it, so an object
  // name that holds '#' cannot be given.
  if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) {
    line = line.substr(0, hash);
  }
  line = Trim(line);
  if (line.empty()) return {};
  std::size_t wordEnd = 0;
  while (wordEnd < line.size() && !IsSpace(line[wordEnd])) ++wordEnd;
  const std::string_view word = line.substr(0, wordEnd);
  // Names are the rest of the line: object names hold spaces ("Tile (3, 4)").
  const std::string_view rest = Trim(line.substr(wordEnd));
  // Commands with numbers read `args` and check how many there are; commands with a name take
  // `rest` whole, keeping the spaces inside it as typed.
  const std::vector<std::string_view> args = Words(rest);

  if (word == "wait") {
    const auto seconds = args.size() == 1 ? Number(args[0]) : std::nullopt;
    if (!seconds || *seconds < 0.0 || *seconds > kMaxWaitSeconds) {
      return Error("wait takes one number of seconds, from 0 to 86400, not " + Quoted(rest));
    }
    return Command(script::Wait{*seconds});
  }
  if (word == "wait-until" || word == "click") {
    if (rest.empty()) return Error(std::string(word) + " needs an object name");
    if (word == "click") return Command(script::Click{std::string(rest)});
    return Command(script::WaitUntil{std::string(rest)});
  }
  if (word == "drag") {
    if (args.size() != 4) return Error("drag takes X Y DX DY, not " + Quoted(rest));
    const auto x = Cell(args[0]);
    const auto y = Cell(args[1]);
    // The 6 in these messages is written out while the tests use BOARD_SIZE, so a change of the
    // board size has to be carried into the texts by hand.
    if (!x || !y) return Error("drag starts on a cell X Y from 0 to 6, not " + Quoted(rest));
    const auto dx = CellsMoved(args[2]);
    const auto dy = CellsMoved(args[3]);
    if (!dx || !dy) {
      return Error("drag moves by DX DY cells, numbers from -6 to 6, not " + Quoted(rest));
    }
    // Equal answers mean that both are zero or both are not: "0 0" and "1 2" are refused, "1 0"
    // and "0 -2" pass. ScriptDriver relies on this, as it divides by the length of the drag. Only
    // the start has to lie on the board; the end may fall outside it.
    if ((*dx != 0.0) == (*dy != 0.0)) {
      return Error("drag moves along one axis: exactly one of DX and DY is not 0");
    }
    return Command(script::Drag{*x, *y, *dx, *dy});
  }
  if (word == "press-at") {
    // The count is tested before args[0] is read, so too few words give nullopt and the message
    // below rather than an access past the end.
    const auto x = args.size() == 2 ? Cell(args[0]) : std::nullopt;
    const auto y = args.size() == 2 ? Cell(args[1]) : std::nullopt;
    if (!x || !y) return Error("press-at takes a cell X Y from 0 to 6, not " + Quoted(rest));
    return Command(script::PressAt{*x, *y});
  }
  if (word == "move-by") {
    const auto dx = args.size() == 2 ? CellsMoved(args[0]) : std::nullopt;
    const auto dy = args.size() == 2 ? CellsMoved(args[1]) : std::nullopt;
    if (!dx || !dy) {
      return Error("move-by takes DX DY in cells, from -6 to 6, not " + Quoted(rest));
    }
    return Command(script::MoveBy{*dx, *dy});
  }
  if (word == "key") return ParseKey(rest);
  if (word == "pad") return ParsePad(rest);
  if (word == "focus") {
    if (rest == "lost") return Command(script::Focus{false});
    if (rest == "gained") return Command(script::Focus{true});
    return Error("focus takes lost or gained, not " + Quoted(rest));
  }
  if (word == "resize") {
    const auto width = args.size() == 2 ? Pixels(args[0]) : std::nullopt;
    const auto height = args.size() == 2 ? Pixels(args[1]) : std::nullopt;
    if (!width || !height) {
      return Error("resize takes W H, whole pixels from 1 to 16384, not " + Quoted(rest));
    }
    return Command(script::Resize{*width, *height});
  }
  if (word == "fullscreen") {
    if (rest == "on") return Command(script::Fullscreen{true});
    if (rest == "off") return Command(script::Fullscreen{false});
    return Error("fullscreen takes on or off, not " + Quoted(rest));
  }
  if (word == "release" || word == "dump" || word == "quit") {
    if (!rest.empty()) return Error(std::string(word) + " takes nothing, not " + Quoted(rest));
    if (word == "release") return Command(script::Release{});
    if (word == "dump") return Command(script::Dump{});
    return Command(script::Quit{});
  }
  // Command words are matched exactly, so "Wait" ends up here, unlike the modifiers of a key,
  // which may be in any case.
  return Error("unknown command " + Quoted(word));
}

}  // namespace vantrel
