#pragma once

#include <optional>

namespace vantrel {

class BoardController;
class CascadePlayer;
class GameModeManager;
class SceneObject;
class GameOverPanelController;
class GamePhase;
class MenuOpener;
class ReadyStart;
class ScoreDisplay;
class TileView;
class SceneManager;

// The scripts of a game scene that its watchers reach: the program, its bot and the tests.
struct GameSceneView {
  BoardController* board = nullptr;
  MenuOpener* menu = nullptr;
  GameModeManager* modes = nullptr;
  ReadyStart* ready = nullptr;
  GameOverPanelController* deadBoard = nullptr;
  // On the board's object; none in a scene built without one.
  GamePhase* phase = nullptr;
  ScoreDisplay* score = nullptr;
  TileView* tiles = nullptr;
  CascadePlayer* cascade = nullptr;
  SceneObject* endGameButton = nullptr;
  // The power-up buttons and the tutorial's continue button.
  SceneObject* regenButton = nullptr;
  SceneObject* overtimeButton = nullptr;
  SceneObject* wrongMoveButton = nullptr;
  SceneObject* bombButton = nullptr;
  SceneObject* continueButton = nullptr;

  bool operator==(const GameSceneView&) const = default;
};

// The view of the game scene that is active now; nothing while the active scene is not a
// complete game scene.
std::optional<GameSceneView> FindGameScene(const SceneManager& scenes);

}  // namespace vantrel
