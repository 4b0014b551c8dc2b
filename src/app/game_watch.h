#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "rules/game_mode.h"

namespace vantrel {

class BoardController;
class Engine;
class GameModeManager;
class GameObject;
class GameOverPanelController;
class MenuOpener;
class ReadyStart;
class SceneManager;

// The scripts of the game scene that is active now, as the program and its bot reach them.
struct GameSceneView {
  BoardController* board = nullptr;
  MenuOpener* menu = nullptr;
  GameModeManager* modes = nullptr;
  ReadyStart* ready = nullptr;
  GameOverPanelController* deadBoard = nullptr;
  GameObject* endGameButton = nullptr;
};

// Nothing while the active scene is not a complete game scene.
std::optional<GameSceneView> FindGameScene(const SceneManager& scenes);

struct GameSummary {
  GameMode mode = GameMode::None;
  std::int32_t score = 0;
  int moves = 0;
  std::int32_t maxCombo = 0;
  std::int32_t creditsPaid = 0;
  std::uint64_t frames = 0;
  // "time", "turns" or "give-up"; empty while the game runs.
  std::string endedBy;
};

// Follows the game being played, frame by frame: the moves that stood (each starts a
// cascade), the highest combo, the credits the finale paid, and whether the final score
// panel has come to rest on screen. A new game scene (a restart) starts a new count.
class GameWatch {
 public:
  explicit GameWatch(Engine& engine) : engine_(engine) {}

  // Call after every frame.
  void AfterFrame();

  bool finalScoreShown() const { return finalScoreShown_; }
  GameSummary Summary() const;

 private:
  Engine& engine_;
  const BoardController* board_ = nullptr;
  bool wasDestroying_ = false;
  int moves_ = 0;
  std::int32_t maxCombo_ = 0;
  std::int32_t balanceAtStart_ = 0;
  bool finalScoreShown_ = false;
  std::string endedBy_;
};

// One line of JSON: {"mode":"limited-turns","score":1234,...}.
std::string SummaryJson(const GameSummary& summary);

}  // namespace vantrel
