/*
 * Checks how ParseScriptLine sorts a single line of text into a command, nothing at all, or an
 * error. Most of the checks are rows in two tables, one of lines that must parse and one of lines
 * that must be refused, with a loop that parses each row by itself, so rows can be added in any
 * order. Accepted lines are compared as whole commands, while refused ones are matched against
 * just a part of the message. KeyOf and PadOf build the events that key and pad lines are expected
 * to carry.
 */
#include "app/script_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantrel {
namespace {

using namespace script;

// Shift is expected in the modifiers and not in the code: "key P" and "key Shift+P" both carry
// 'p', and they differ only in the shift flag.
script::PressKey KeyOf(char code, KeyModifiers modifiers = {}) {
  script::PressKey press;
  press.event.type = WindowEvent::Type::KeyDown;
  press.event.key = static_cast<Key>(code);
  press.event.modifiers = modifiers;
  return press;
}

// Sets the type and the button; whatever else the event holds stays as a new PressPad has it.
script::PressPad PadOf(PadButton button) {
  script::PressPad press;
  press.event.type = WindowEvent::Type::PadButtonDown;
  press.event.button = button;
  return press;
}

// ScriptCommand is a std::variant, so a match needs the same kind of command as well as the same
// values: Focus{false} does not equal Fullscreen{false}.
struct Good {
  std::string line;
  ScriptCommand command;
};

TEST(ParseScriptLine, ReadsEveryCommand) {
  // Both ends of each range are meant to be accepted: 0 and 86400 for wait, -6 and 6 for moves, 1
  // and 16384 for resize. Other rows fix how text is cut: a trailing "\r" is dropped, a '#' ends
  // the line, and an object name keeps its inner blanks, as in "Tile (3, 4)".
  const std::vector<Good> cases = {
      {"wait 1.5", Wait{1.5}},
      {"  wait   0  ", Wait{0.0}},
      {"wait 2 # let the countdown run", Wait{2.0}},
      {"wait 86400", Wait{86400.0}},
      {"wait-until RestartBtn", WaitUntil{"RestartBtn"}},
      {"click MenuBtn", Click{"MenuBtn"}},
      {"click Tile (3, 4)\r", Click{"Tile (3, 4)"}},
      {"drag 3 3 0 1", Drag{3, 3, 0.0, 1.0}},
      {"drag 0 6 -2 0", Drag{0, 6, -2.0, 0.0}},
      {"drag 6 0 0 -0.5", Drag{6, 0, 0.0, -0.5}},
      {"press-at 2 5", PressAt{2, 5}},
      {"move-by 0.2 -1", MoveBy{0.2, -1.0}},
      {"move-by 0 0", MoveBy{0.0, 0.0}},
      {"move-by -6 6", MoveBy{-6.0, 6.0}},
      {"drag 0 0 6 0", Drag{0, 0, 6.0, 0.0}},
      {"release", Release{}},
      {"key Escape", KeyOf('\x1B')},
      {"key Return", KeyOf('\r')},
      {"key Space", KeyOf(' ')},
      {"key P", KeyOf('p')},
      {"key Shift+P", KeyOf('p', {.shift = true})},
      {"key ctrl+alt+p", KeyOf('p', {.ctrl = true, .alt = true})},
      {"key Alt+Shift+Escape", KeyOf('\x1B', {.shift = true, .alt = true})},
      {"pad a", PadOf(PadButton::A)},
      {"pad b", PadOf(PadButton::B)},
      {"pad start", PadOf(PadButton::Start)},
      {"pad dpup", PadOf(PadButton::DpadUp)},
      {"pad dpdown", PadOf(PadButton::DpadDown)},
      {"pad dpleft", PadOf(PadButton::DpadLeft)},
      {"pad dpright  # one cell", PadOf(PadButton::DpadRight)},
      {"pad leftshoulder", PadOf(PadButton::LeftShoulder)},
      {"pad rightshoulder", PadOf(PadButton::RightShoulder)},
      {"focus lost", Focus{false}},
      {"focus gained", Focus{true}},
      {"resize 1920 1080", Resize{1920, 1080}},
      {"resize 1 16384", Resize{1, 16384}},
      {"fullscreen on", Fullscreen{true}},
      {"fullscreen off", Fullscreen{false}},
      {"dump", Dump{}},
      {"quit", Quit{}},
  };
  for (const Good& c : cases) {
    SCOPED_TRACE(c.line);
    const ScriptLine parsed = ParseScriptLine(c.line);
    // A refused line has no command worth comparing, so the assertion leaves the whole test here
    // and prints the parser's reason; the rows after it are not tried.
    ASSERT_EQ(parsed.kind, ScriptLine::Kind::Command) << parsed.error;
    EXPECT_EQ(parsed.command, c.command);
  }
}

// An arrow key has no character to compare with, so the test rules out the two likely wrong
// answers: the catch-all Other, and the first letter of the name taken as the key.
TEST(ParseScriptLine, KeyNamesTheKeyTheKeyboardWouldGive) {
  const ScriptLine left = ParseScriptLine("key Left");
  ASSERT_EQ(left.kind, ScriptLine::Kind::Command);
  // std::get throws if the variant holds another kind of command, which also fails the test.
  const auto& press = std::get<script::PressKey>(left.command);
  EXPECT_EQ(press.event.type, WindowEvent::Type::KeyDown);
  EXPECT_NE(press.event.key, Key::Other);
  EXPECT_NE(press.event.key, static_cast<Key>('l'));
}

// Nothing is a result of its own, apart from Error: an empty or commented-out line must leave the
// error text empty too.
TEST(ParseScriptLine, BlankLinesAndCommentsAreNothing) {
  for (const char* line : {"", "   ", "\t\r", "# a comment", "   # drag 3 3 0 1"}) {
    const ScriptLine parsed = ParseScriptLine(line);
    EXPECT_EQ(parsed.kind, ScriptLine::Kind::Nothing) << line;
    EXPECT_TRUE(parsed.error.empty()) << line;
  }
}

// A line that must be refused, with the piece of the message that tells why.
struct Bad {
  std::string line;
  std::string reason;  // a part of the error
};

TEST(ParseScriptLine, RefusesBadLinesWithTheirReason) {
  // The NUL rows pass a length because a plain literal would end at the NUL. Length 8 takes "wait
  // 1", the NUL and one blank; the NUL is the seventh character and is reported as column 7, so
  // columns count from 1. For keys, the message names what is left after a modifier, as in
  // 'NoSuchKey', but 'Shift+' with nothing behind it is named whole.
  const std::vector<Bad> cases = {
      {"jump 3", "unknown command 'jump'"},
      {"Wait 1", "unknown command 'Wait'"},
      {"wait", "wait takes one number"},
      {"wait soon", "not 'soon'"},
      {"wait -1", "from 0 to 86400"},
      {"wait 86400.5", "from 0 to 86400"},
      {"wait 1e308", "not '1e308'"},
      {"drag 0 0 3e8 0", "from -6 to 6"},
      {"drag 0 0 1e300 0", "from -6 to 6"},
      {"drag 0 0 0 -6.01", "from -6 to 6"},
      {"move-by 6.5 0", "from -6 to 6"},
      {"move-by 0 -1e300", "from -6 to 6"},
      {std::string("wait 1\0 2", 8), "a NUL byte at column 7"},
      {std::string("\0", 1), "a NUL byte at column 1"},
      {"wait 1 2", "wait takes one number"},
      {"wait 1s", "not '1s'"},
      {"wait inf", "not 'inf'"},
      {"wait nan", "not 'nan'"},
      {"wait 1e999", "not '1e999'"},
      {"wait-until", "wait-until needs an object name"},
      {"click   # nothing", "click needs an object name"},
      {"drag 3 3 0", "drag takes X Y DX DY"},
      {"drag 3 3 0 1 2", "drag takes X Y DX DY"},
      {"drag 7 3 0 1", "from 0 to 6"},
      {"drag -1 3 0 1", "from 0 to 6"},
      {"drag 3 3.5 0 1", "from 0 to 6"},
      {"drag 3 3 a 1", "numbers"},
      {"drag 3 3 1 1", "exactly one of DX and DY"},
      {"drag 3 3 0 0", "exactly one of DX and DY"},
      {"press-at 3", "press-at takes a cell"},
      {"press-at 3 x", "press-at takes a cell"},
      {"press-at 3 9", "press-at takes a cell"},
      {"move-by 1", "move-by takes DX DY"},
      {"move-by up 1", "move-by takes DX DY"},
      {"release now", "release takes nothing"},
      {"dump all", "dump takes nothing"},
      {"quit 0", "quit takes nothing"},
      {"key", "key needs a key name"},
      {"key Shift+", "unknown key name 'Shift+'"},
      {"key Escapee", "unknown key name 'Escapee'"},
      {"key Shift+NoSuchKey", "unknown key name 'NoSuchKey'"},
      {"pad", "pad needs a button name"},
      {"pad x", "unknown pad button 'x'"},
      {"pad dpad up", "unknown pad button 'dpad up'"},
      {"focus", "focus takes lost or gained"},
      {"focus away", "focus takes lost or gained, not 'away'"},
      {"resize 800", "resize takes W H"},
      {"resize 0 600", "from 1 to 16384"},
      {"resize 800 16385", "not '800 16385'"},
      {"resize 800.5 600", "whole pixels"},
      {"resize -800 600", "whole pixels"},
      {"fullscreen", "fullscreen takes on or off"},
      {"fullscreen yes", "fullscreen takes on or off, not 'yes'"},
  };
  for (const Bad& c : cases) {
    SCOPED_TRACE(c.line);
    const ScriptLine parsed = ParseScriptLine(c.line);
    ASSERT_EQ(parsed.kind, ScriptLine::Kind::Error);
    // Searching for a part lets the rest of the message change without touching the table.
    EXPECT_NE(parsed.error.find(c.reason), std::string::npos) << parsed.error;
  }
}

}  // namespace
}  // namespace vantrel
