#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "board/game_tally.h"
#include "platform/engine/script.h"
#include "platform/routines/tween.h"
#include "rules/board_logic.h"
#include "rules/board_types.h"

namespace vantrel {

class AchievementTracker;
class AnalyticsClient;
class Button;
class CascadePlayer;
class MenuHold;
class ModeLink;
class TextLabel;
class TileView;
class WrongMoveSpend;

// The board of the game scene: the model of the game, which it keeps to itself and changes
// only through the moves, loads and draws below (the cascade player alone works on it
// directly); and board input, which it switches on and off as the game's scripts ask.
//
// The public fields marked "scene" are references the scene data sets before the first frame;
// the model is made on the board object's first frame, before the tile view shows it.
class BoardController : public Script {
 public:
  ModeLink* gameModeManager = nullptr;  // scene
  // The objects that show the model.
  TileView* tileView = nullptr;    // scene
  MenuHold* menuOpener = nullptr;  // scene
  // Plays out matches and power-up blasts on the model and the tiles.
  CascadePlayer* cascadePlayer = nullptr;  // scene
  // Hears power-up uses and the finale; nothing is unlocked while null.
  AchievementTracker* achievements = nullptr;  // scene
  TextLabel* WMLeftTxt = nullptr;              // scene
  Button* WMLeftBtn = nullptr;                 // scene
  // Spends the armed Wrong Move a move stood on.
  WrongMoveSpend* wrongMove = nullptr;  // scene
  // Where the mover reports the spending of a Wrong Move; nothing is sent while null.
  AnalyticsClient* analytics = nullptr;  // scene
  // Seeds the board's draws when set (repeatable games); a clock seed otherwise.
  std::optional<std::uint64_t> boardSeed;  // scene

  // What the moves and cascades of this game have done so far.
  GameTally tally;

  void OnFirstFrame() override;
  std::vector<RequiredReference> RequiredReferences() const override;

  // The model of the game; null until the board's first frame.
  const BoardLogic* boardLogic() const { return boardLogic_.get(); }
  // Plays a move on the model: the tiles it completes sequences with, or none (the model
  // then stays as it was, see BoardLogic::Move).
  TileList Move(int number, int distance, bool isColumn);
  // New digits for the 7 x 7 cells, drawn until the board has a move, shown at once; the
  // queue keeps what it was going to drop.
  void RegenerateActiveTiles();
  // Puts these digits on the board and in the queue and shows them; false, with the model
  // and the screen as they were, when the model refuses either.
  bool LoadTiles(const PlainBoard& active, const PlainProphecy& prophecy);
  // A move that completed nothing stands with Wrong Move: the power-up is spent, its button
  // and count shown as spent, and the use told to the achievements (boardHadNoMove: the
  // board had no move before it).
  void SpendWrongMove(bool boardHadNoMove);

  void SetEnableBoard(bool enable);
  // Never switches them on once the game is over.
  void SetEnableTileColliders(bool enable);
  void SetEnableColRowMovers(bool enable);
  // Build and play scalingSequence; callers wait for it.
  void ScaleTilesDown();
  void ScaleTilesUp();
  SequenceHandle scalingSequence() const;

  // The in-game menu holds the board (MenuHold::HoldsBoard): board animations stay paused.
  bool MenuHoldsBoard() const;
  // A cascade runs (CascadePlayer::isDestroying).
  bool isDestroying() const;

 private:
  // The tile objects show the model again.
  void UpdateDigits() const;

  std::unique_ptr<BoardLogic> boardLogic_;
};

}  // namespace vantrel
