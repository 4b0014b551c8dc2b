#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "rules/game_mode.h"

namespace vantrel {

struct WindowSize {
  int width = 0;
  int height = 0;
};

// The command line of the game program.
enum class WindowRenderer { Automatic, Accelerated, Software };

struct PlayOptions {
  // The mode of the game opened at start; None opens the main menu.
  GameMode mode = GameMode::None;
  std::optional<std::filesystem::path> dataDir;
  std::optional<std::filesystem::path> settingsFile;
  std::optional<std::uint64_t> seed;
  bool headless = false;
  bool fixedStep = false;
  bool autoplay = false;
  bool exitWhenOver = false;
  // No shakes, shorter falls, no particles, no rain, for this run.
  bool reducedMotion = false;
  // The window's size in screen units and fullscreen for this run, whatever was kept (which
  // stays as it is unless the player changes the window).
  std::optional<WindowSize> window;
  bool fullscreen = false;
  std::optional<std::filesystem::path> screenshot;
  // Which of SDL's renderers draws the window: the graphics card's unless it rasterises in
  // software (then SDL's own, which costs less for the same pixels), or one forced.
  WindowRenderer renderer = WindowRenderer::Automatic;
  // Commands played through the input (README.md); "-" reads them from standard input.
  std::optional<std::filesystem::path> script;
  // Informational lines on standard error too (else warnings and errors only).
  bool verbose = false;
  bool help = false;
  bool version = false;
};

struct PlayOptionsResult {
  std::optional<PlayOptions> options;  // set when the command line is sound
  std::string error;                   // otherwise: one line naming the fault
};

// The arguments after the program's name.
PlayOptionsResult ParsePlayOptions(std::span<const std::string_view> args);

// "time-attack" / "limited-turns" / "tutorial", as --play takes them; empty for None.
std::string_view PlayModeName(GameMode mode);

// The text of --help.
std::string PlayUsage();

}  // namespace vantrel
