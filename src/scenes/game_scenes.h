#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "rules/game_mode.h"

namespace vantrel {

class AnalyticsClient;
class GameServicesClient;
class Preferences;
class Scene;
class SceneManager;

inline constexpr const char* kStartSceneName = "Start";
inline constexpr const char* kGameSceneName = "Game";

// What the scenes are built with. The clients must outlive the scenes.
struct GameScenesSetup {
  // The mode of the first game (until there is a main menu to choose it in).
  GameMode firstGameMode = GameMode::TimeAttack;
  // Seeds the board draws: the first game takes the seed, every later game the next number,
  // so a run is repeatable and a restart still deals a new board. Unset: clock-seeded boards.
  std::optional<std::uint64_t> boardSeed;
  AnalyticsClient* analytics = nullptr;
  GameServicesClient* gameServices = nullptr;
  // Where the music's mute and volumes are kept; without it they are not stored.
  Preferences* preferences = nullptr;
};

// The start scene: the persistent music manager (tag "AudioManager") and scene loader (tag
// "SceneLoadManager"), which opens the game.
void BuildStartScene(Scene& scene, const GameScenesSetup& setup);
// One game: the board with its templates and digit colours, the camera framing board and
// queue, and the interface around them. `boardSeed` seeds this game's board.
void BuildGameScene(Scene& scene, const GameScenesSetup& setup,
                    std::optional<std::uint64_t> boardSeed);

// Registers both scenes; the program then loads the start scene and the loader does the rest.
void RegisterGameScenes(SceneManager& scenes, const GameScenesSetup& setup);

}  // namespace vantrel
