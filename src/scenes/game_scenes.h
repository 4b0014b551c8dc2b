#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/services/ad_client.h"
#include "rules/game_mode.h"
#include "scenes/game_hud.h"

namespace vantrel {

class AnalyticsClient;
class BoardController;
class Camera;
class SceneObject;
class GamePhase;
class KeyboardMover;
class MoveHint;
class GameServicesClient;
class Preferences;
class Scene;
class SceneManager;
class ScalingObjectController;
class SubPanelEscape;

inline constexpr const char* kStartSceneName = "Start";
inline constexpr const char* kMenuSceneName = "Menu";
inline constexpr const char* kGameSceneName = "Game";

// Where the main menu hosts the credits store: the store builds its panel on the canvas,
// binds the store button and tells Esc how to close it.
struct MenuStorePlace {
  Scene& scene;
  SceneObject& canvas;
  SceneObject& storeBtn;
  ScalingObjectController& mainMenuPanel;
  SubPanelEscape& escape;
};

// What the scenes are built with. The clients must outlive the scenes.
struct GameScenesSetup {
  // The first load opens a game of this mode; None opens the main menu.
  GameMode firstGameMode = GameMode::None;
  // Seeds the board draws: the first game takes the seed, every later game the next number,
  // so a run is repeatable and a restart still deals a new board. Unset: clock-seeded boards.
  std::optional<std::uint64_t> boardSeed;
  AnalyticsClient* analytics = nullptr;
  GameServicesClient* gameServices = nullptr;
  // Where the rendered tracks are (<name>.ogg).
  std::filesystem::path musicFolder;
  // Where the music's mute and volumes are kept; without it they are not stored.
  Preferences* preferences = nullptr;
  // Puts a stand-in in the credits store's place in every main menu; without it the menu
  // holds the store itself.
  std::function<void(const MenuStorePlace&)> addStore;
  // The advertising; without a client the game shows none.
  AdClient* ads = nullptr;
  AdUnits adUnits;
};

// The start scene: the persistent music manager (tag "AudioManager"), scene loader (tag
// "SceneLoadManager"), which opens the main menu or the game, and advertising coordinator.
void BuildStartScene(Scene& scene, const GameScenesSetup& setup);
// The main menu: title, mode buttons, store, settings, leaderboard and achievements, the
// balance, and a sliding background under a light rain.
void BuildMenuScene(Scene& scene, const GameScenesSetup& setup);
// The pieces of one game scene, for whoever builds one and drives it.
struct GameSceneParts {
  Camera* camera = nullptr;
  BoardController* board = nullptr;
  GameHud hud;
  // On the board's object.
  GamePhase* phase = nullptr;
  MoveHint* hint = nullptr;
  KeyboardMover* keyboard = nullptr;
};

// One game: the board with its templates and digit colours, the camera framing board and
// queue, and the interface around them. `boardSeed` seeds this game's board.
GameSceneParts BuildGameScene(Scene& scene, const GameScenesSetup& setup,
                              std::optional<std::uint64_t> boardSeed);

// Registers the three scenes; the program then loads the start scene and the loader does the rest.
void RegisterGameScenes(SceneManager& scenes, const GameScenesSetup& setup);

}  // namespace vantrel
