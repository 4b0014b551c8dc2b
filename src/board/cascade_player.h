#pragma once

#include <array>
#include <vector>

#include "platform/engine/script.h"
#include "platform/routines/routine.h"
#include "platform/routines/tween.h"
#include "rules/board_types.h"

namespace vantrel {

class AchievementTracker;
class BoardController;
class BoardLogic;
class ComboCallout;
class SceneObject;
class GameOverPanelController;
class MenuHold;
class ModeLink;
class ScoreDisplay;
class StepGains;
class TileView;

// The cascade of the game scene: it resolves a matched move or a power-up's blast step by
// step on the model, plays each step out on the tile view (shake, explosion, fall, snap-back,
// the queue growing in), shows the score, and at its end gives the board back, with the
// dead-board notice when no move is left. The in-game menu holds its animations while open.
//
// The public fields marked "scene" are references the scene data sets before the first frame.
class CascadePlayer : public Script {
 public:
  // Board input, the board's growing and shrinking, and the model it lends.
  BoardController* board = nullptr;  // scene
  TileView* tileView = nullptr;      // scene
  // The score label, which shows each step's score and combo.
  ScoreDisplay* scoreDisplay = nullptr;                        // scene
  ModeLink* gameModeManager = nullptr;                         // scene
  MenuHold* menuOpener = nullptr;                              // scene
  GameOverPanelController* gameOverPanelController = nullptr;  // scene
  // Shows each step's points where its tiles were; nothing shows while null.
  StepGains* stepGains = nullptr;  // scene
  // Calls out each cascade step from the second; nothing shows while null.
  ComboCallout* comboCallout = nullptr;  // scene
  // Hears each scored step; nothing is unlocked while null.
  AchievementTracker* achievements = nullptr;  // scene

  std::vector<RequiredReference> RequiredReferences() const override;

  // The model the cascade changes; the board lends it on its first frame.
  void UseModel(BoardLogic& model);

  // The cascade of a move (powerup false) or a power-up (true). The caller starts the
  // routine after switching board input off; its end switches the colliders on again.
  Routine DestroyMatchedTiles(TileList tilesToRemove, bool powerup);
  // The dead-board notice around the game-over panel, with the clock stopped.
  Routine AnimateGameOverNotification();
  // A cascade runs: from its start until its last step has been resolved.
  bool isDestroying() const { return isDestroying_; }

  // The game is being left while the menu holds the board: the running cascade finishes
  // unseen, every animation of it ending at once, so that an ending waiting for it can run.
  void FinishCascadeUnseen();
  // Called by the menu as it opens: the fall, the queue's growth and the shake stop where
  // they are. ResumeAnimations, as it closes, plays on those that have not finished.
  void HoldAnimations();
  void ResumeAnimations();

  const SequenceHandle& fallingSequence() const { return fallingSequence_; }
  const SequenceHandle& scalingHiddenSequence() const { return scalingHiddenSequence_; }
  const SequenceHandle& shakingSequence() const { return shakingSequence_; }
  // Seconds the removed tiles shake before they explode.
  float shakeDuration() const { return shakeDuration_; }

 private:
  // Plays the sequence unless the menu holds the board; the menu plays it when it closes.
  // While the cascade finishes unseen the sequence ends at once instead.
  void PlayUnlessMenuHolds(const TweenHandle& sequence) const;
  // The tutorial stands at a section whose task is a matching move (sections 1 and 2).
  bool TutorialWaitsForCascade() const;
  void ResetTutorialHighlights();
  void CountTurn();
  // The objects of cell (x, y) and of queue cell k of column x.
  SceneObject& Tile(int x, int y) const;
  SceneObject& Queue(int x, int k) const;
  Routine ShakeStage(TileList tiles);
  void ExplodeStage(const TileList& tiles);
  Routine ParticleWaitStage(TileList tiles);
  Routine FallStage(std::array<int, BOARD_SIZE> fall, TileList tiles);
  void SnapBackStage(const std::array<int, BOARD_SIZE>& fall);

  BoardLogic* model_ = nullptr;
  bool isDestroying_ = false;
  bool finishUnseen_ = false;
  SequenceHandle fallingSequence_;
  SequenceHandle scalingHiddenSequence_;
  SequenceHandle shakingSequence_;
  float shakeDuration_ = 0.5f;
};

}  // namespace vantrel
