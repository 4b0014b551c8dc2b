#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "platform/media/window_event.h"

namespace vantrel {

// The commands of a --script file, one a line. Times are game seconds, board positions are
// cells (x the column from the left, y the row from the bottom), objects go by name.
namespace script {

struct Wait {
  double seconds = 0.0;
  friend bool operator==(const Wait&, const Wait&) = default;
};
// Until an object of that name is active and shown.
struct WaitUntil {
  std::string name;
  friend bool operator==(const WaitUntil&, const WaitUntil&) = default;
};
struct Click {
  std::string name;
  friend bool operator==(const Click&, const Click&) = default;
};
// Press on cell (x, y), move by (dx, dy) cells a fifth of a cell a frame, release.
struct Drag {
  int x = 0;
  int y = 0;
  double dx = 0.0;
  double dy = 0.0;
  friend bool operator==(const Drag&, const Drag&) = default;
};
struct PressAt {
  int x = 0;
  int y = 0;
  friend bool operator==(const PressAt&, const PressAt&) = default;
};
// One pointer movement of (dx, dy) cells.
struct MoveBy {
  double dx = 0.0;
  double dy = 0.0;
  friend bool operator==(const MoveBy&, const MoveBy&) = default;
};
struct Release {
  friend bool operator==(const Release&, const Release&) = default;
};
// The key-down event, already as the keyboard would give it.
struct PressKey {
  WindowEvent event;
  friend bool operator==(const PressKey& a, const PressKey& b) {
    return a.event.key == b.event.key && a.event.modifiers == b.event.modifiers;
  }
};
// A controller button pressed and let go within one frame: the press as a controller gives it.
struct PressPad {
  WindowEvent event;
  friend bool operator==(const PressPad& a, const PressPad& b) {
    return a.event.type == b.event.type && a.event.button == b.event.button;
  }
};
struct Focus {
  bool gained = false;
  friend bool operator==(const Focus&, const Focus&) = default;
};
// The window resized to W x H output pixels, as the window system reports it.
struct Resize {
  int width = 0;
  int height = 0;
  friend bool operator==(const Resize&, const Resize&) = default;
};
struct Fullscreen {
  bool on = false;
  friend bool operator==(const Fullscreen&, const Fullscreen&) = default;
};
struct Dump {
  friend bool operator==(const Dump&, const Dump&) = default;
};
struct Quit {
  friend bool operator==(const Quit&, const Quit&) = default;
};

}  // namespace script

using ScriptCommand =
    std::variant<script::Wait, script::WaitUntil, script::Click, script::Drag, script::PressAt,
                 script::MoveBy, script::Release, script::PressKey, script::PressPad, script::Focus,
                 script::Resize, script::Fullscreen, script::Dump, script::Quit>;

// One line of a script: a command, nothing (a blank line or a comment), or the reason the
// line is refused.
struct ScriptLine {
  enum class Kind { Command, Nothing, Error };
  Kind kind = Kind::Nothing;
  ScriptCommand command;
  std::string error;
};

// "#" starts a comment that runs to the end of the line.
ScriptLine ParseScriptLine(std::string_view line);

}  // namespace vantrel
