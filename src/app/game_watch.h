#pragma once

#include <cstdint>
#include <string>

#include "board/game_tally.h"
#include "rules/game_mode.h"
#include "scenes/game_scene_view.h"

namespace vantrel {

class BoardController;
class Engine;

struct GameSummary {
  GameMode mode = GameMode::None;
  std::int32_t score = 0;
  int moves = 0;
  std::int32_t maxCombo = 0;
  int tilesCleared = 0;
  std::int32_t creditsPaid = 0;
  std::uint64_t frames = 0;
  // "time", "turns", "give-up" or "tutorial"; empty while the game runs.
  std::string endedBy;
  // Uses of each power-up in this game (each can be used once), the tutorial's included.
  int regenUsed = 0;
  int overtimeUsed = 0;
  int wrongMoveUsed = 0;
  int bombUsed = 0;
  // In the tutorial: the sections completed.
  std::optional<int> sectionsDone;
  // Everything to be kept was written by the end (the program sets it last).
  bool saved = true;
};

// Follows the game being played, frame by frame: the board's tally (moves, highest combo,
// tiles cleared), the credits the finale paid, the frames it ran, and whether the final score panel
// has come to rest on screen. A new game scene (a restart) starts every figure afresh.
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
  // board_ is the game on screen now.
  bool following_ = false;
  // The board's tally as last seen: the board goes with its scene.
  GameTally tally_;
  std::int32_t balanceAtStart_ = 0;
  std::uint64_t startFrame_ = 0;
  bool finalScoreShown_ = false;
  std::string endedBy_;
  std::optional<int> sectionsDone_;
};

// One line of JSON: {"mode":"limited-turns","score":1234,...,"powerups_used":{...}}; a
// tutorial adds "sections_done".
std::string SummaryJson(const GameSummary& summary);

}  // namespace vantrel
