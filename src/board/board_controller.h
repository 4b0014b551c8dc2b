#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "board/game_tally.h"
#include "platform/engine/script.h"
#include "platform/routines/routine.h"
#include "platform/routines/tween.h"
#include "rules/board_logic.h"
#include "rules/board_types.h"

namespace vantrel {

class AchievementTracker;
class AnalyticsClient;
class Button;
class ComboCallout;
class GameModeManager;
class GameObject;
class GameOverPanelController;
class MenuOpener;
class ScoreDisplay;
class StepGains;
class TextLabel;
class TileView;

// The board of the game scene: the model of the game, which it keeps to itself and changes
// only through the moves, loads and draws below; board input; and the cascade that plays
// matches out on the tile view and the score display.
//
// The public fields marked "scene" are references the scene data sets before the first frame;
// the others are filled by the set-up on the board object's first frame.
class BoardController : public Script {
 public:
  GameModeManager* gameModeManager = nullptr;  // scene
  // The objects that show the model.
  TileView* tileView = nullptr;                                // scene
  MenuOpener* menuOpener = nullptr;                            // scene
  GameOverPanelController* gameOverPanelController = nullptr;  // scene
  // The score label, which shows each step's score and combo.
  ScoreDisplay* scoreDisplay = nullptr;  // scene
  // Shows each step's points where its tiles were; nothing shows while null.
  StepGains* stepGains = nullptr;  // scene
  // Calls out each cascade step from the second; nothing shows while null.
  ComboCallout* comboCallout = nullptr;  // scene
  // Hears each scored step, power-up use and the finale; nothing is unlocked while null.
  AchievementTracker* achievements = nullptr;  // scene
  TextLabel* WMLeftTxt = nullptr;              // scene
  Button* WMLeftBtn = nullptr;                 // scene
  // Where the mover reports the spending of a Wrong Move; nothing is sent while null.
  AnalyticsClient* analytics = nullptr;  // scene
  // Seeds the board's draws when set (repeatable games); a clock seed otherwise.
  std::optional<std::uint64_t> boardSeed;  // scene

  bool isDestroying = false;
  GameTally tally;
  SequenceHandle fallingSequence;
  SequenceHandle scalingHiddenSequence;
  SequenceHandle shakingSequence;
  // Seconds the removed tiles shake before they explode.
  float shakeDuration = 0.5f;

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
  const SequenceHandle& scalingSequence() const;

  // The cascade of a move (powerup false) or a power-up (true). The caller starts the
  // routine after switching board input off; its end switches the colliders on again.
  Routine DestroyMatchedTiles(TileList tilesToRemove, bool powerup);
  // The dead-board notice around the game-over panel, with the clock stopped.
  Routine AnimateGameOverNotification();

  // The game is being left while the menu holds the board: the running cascade finishes
  // unseen, every animation of it ending at once, so that an ending waiting for it can run.
  void FinishCascadeUnseen();

  // The in-game menu holds the board (MenuOpener::HoldsBoard): board animations stay paused.
  bool MenuHoldsBoard() const;
  // Called by the menu as it opens: the fall, the queue's growth and the shake stop where
  // they are. ResumeAnimations, as it closes, plays on those that have not finished.
  void HoldAnimations();
  void ResumeAnimations();

 private:
  // Plays the sequence unless the menu holds the board; the menu plays it when it closes.
  // While the cascade finishes unseen the sequence ends at once instead.
  void PlayUnlessMenuHolds(const TweenHandle& sequence) const;
  // The tutorial stands at a section whose task is a matching move (sections 1 and 2).
  bool TutorialWaitsForCascade() const;
  void ResetTutorialHighlights();
  void CountTurn();
  // The tile objects show the model again.
  void UpdateDigits() const;
  // The objects of cell (x, y) and of queue cell k of column x.
  GameObject& Tile(int x, int y) const;
  GameObject& Queue(int x, int k) const;
  Routine ShakeStage(TileList tiles);
  void ExplodeStage(const TileList& tiles);
  Routine ParticleWaitStage(TileList tiles);
  Routine FallStage(std::array<int, BOARD_SIZE> fall, TileList tiles);
  void SnapBackStage(const std::array<int, BOARD_SIZE>& fall);

  std::unique_ptr<BoardLogic> boardLogic_;
  bool finishUnseen_ = false;
};

}  // namespace vantrel
