#pragma once

#include <string>

namespace vantrel {

class Engine;

// The state of the running program as one line of JSON, for scripts and the checks that read
// them: the active scene, the game's mode, phase and counters, the credits and power-up
// stock, the board and its queue, the music track playing, and the text of every label shown on an
// interface. The keys of the game (mode to queue) are null in a scene without a board. README.md
// lists every key.
std::string StateDumpJson(const Engine& engine);

}  // namespace vantrel
