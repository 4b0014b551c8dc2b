#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "board/game_tally.h"
#include "board/line_faces.h"
#include "platform/engine/object_template.h"
#include "platform/engine/renderers.h"
#include "platform/engine/script.h"
#include "platform/engine/vector.h"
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

// The board of the game scene: the model of the game, the 49 tile, 35 queue and 2 ghost
// objects that show it, the cascade that animates matches, and the score label.
//
// The public fields marked "scene" are references the scene data sets before the first frame;
// the others are filled by the set-up on the board object's first frame.
class BoardController : public Script {
 public:
  static constexpr int DIGIT_COUNT = 10;
  // The size new objects grow from and hidden ones shrink to.
  static constexpr Vector3 SPAWN_SIZE{0.0f, 0.0f, 1.0f};
  // An active tile and a ghost tile.
  static constexpr Vector3 ACTIVE_SIZE{1.0f, 1.0f, 1.0f};
  // The shrink per queue index: queue cell k rests at ACTIVE_SIZE - k * SIZE_STEP.
  static constexpr Vector3 SIZE_STEP{0.1f, 0.1f, 0.0f};
  // Seconds for the whole board to grow or shrink.
  static constexpr double INITIAL_SCALE_DURATION = 0.3;

  template <class T>
  using Columns = std::array<std::array<T, BOARD_SIZE>, BOARD_SIZE>;
  template <class T>
  using QueueColumns = std::array<std::array<T, PROPHECY_HEIGHT>, BOARD_SIZE>;

  std::unique_ptr<BoardLogic> boardLogic;
  GameModeManager* gameModeManager = nullptr;  // scene
  // Active tile: child 0 digit label, child 1 border sprite, child 2 explosion particles, a
  // box collider and a ColRowMover. Queue and ghost tile: child 0 digit label. Every tile
  // carries the TileParts that name those children; the board reaches them only there.
  TemplateRef tileTemplate;                                    // scene
  TemplateRef prophecyTileTemplate;                            // scene
  TemplateRef ghostTileTemplate;                               // scene
  MenuOpener* menuOpener = nullptr;                            // scene
  GameOverPanelController* gameOverPanelController = nullptr;  // scene
  // One label material per digit 0..9.
  std::array<std::shared_ptr<FontMaterial>, DIGIT_COUNT> tileMaterials;  // scene
  // Outline and underlay colours of tileMaterials, per digit, given to each tile's label.
  std::array<MaterialOverrides, DIGIT_COUNT> props;
  // The score label, which shows each step's score and combo.
  ScoreDisplay* scoreDisplay = nullptr;  // scene
  // Shows each step's points where its tiles were; nothing shows while null.
  StepGains* stepGains = nullptr;  // scene
  // Calls out each cascade step from the second; nothing shows while null.
  ComboCallout* comboCallout = nullptr;  // scene
  // Hears each scored step, power-up use and the finale; nothing is unlocked while null.
  AchievementTracker* achievements = nullptr;  // scene
  // The power-up buttons, which grow and shrink with the board.
  std::vector<GameObject*> powerupTransforms;  // scene
  TextLabel* WMLeftTxt = nullptr;              // scene
  Button* WMLeftBtn = nullptr;                 // scene
  // Where the mover reports the spending of a Wrong Move; nothing is sent while null.
  AnalyticsClient* analytics = nullptr;  // scene
  // Seeds the board's draws when set (repeatable games); a clock seed otherwise.
  std::optional<std::uint64_t> boardSeed;  // scene

  QueueColumns<GameObject*> prophecyTileObjects{};
  // Always the object that stands on cell (x, y).
  Columns<GameObject*> activeTileObjects{};
  std::array<GameObject*, 2> ghostTiles{};
  bool isDestroying = false;
  GameTally tally;
  SequenceHandle scalingSequence;
  SequenceHandle fallingSequence;
  SequenceHandle scalingHiddenSequence;
  SequenceHandle shakingSequence;
  // The size each queue object returns to when the board grows again.
  QueueColumns<Vector3> prophecyTileScale{};
  // Seconds the removed tiles shake before they explode.
  float shakeDuration = 0.5f;

  void OnFirstFrame() override;
  std::vector<RequiredReference> RequiredReferences() const override;

  void SetupDigitColours();
  void SetupActiveTiles();
  void SetupProphecyTiles();
  void SetupGhostTiles();
  GameObject* CreateGhostTile(GameObject& tile, Vector3 offset);
  // Every active and queue label shows its cell's digit in that digit's colours.
  void UpdateDigitsBasic();

  // Rotates column (isColumn) or row `number` of activeTileObjects by one place: with
  // isFirstElement element 0 becomes element 6, else element 6 becomes element 0.
  void ShiftInsert(int number, bool isFirstElement, bool isColumn);
  // Element i of the line moves to index (i + distance) mod 7.
  void ShiftBy(int number, int distance, bool isColumn);

  void SetEnableBoard(bool enable);
  // Never switches them on once the game is over.
  void SetEnableTileColliders(bool enable);
  void SetEnableColRowMovers(bool enable);
  // Build and play scalingSequence; callers wait for it.
  void ScaleTilesDown();
  void ScaleTilesUp();

  // The cascade of a move (powerup false) or a power-up (true). The caller starts the
  // routine after switching board input off; its end switches the colliders on again.
  Routine DestroyMatchedTiles(TileList tilesToRemove, bool powerup);
  // The dead-board notice around the game-over panel, with the clock stopped.
  Routine AnimateGameOverNotification();

  // The rest size of queue cell k.
  static Vector3 ProphecyRestSize(int k);

  // A refused move: the line's faces shake briefly along its axis, the tiles stay on their
  // cells. A nudge still running is put to rest first.
  void NudgeLine(int number, bool isColumn);
  bool LineNudging() const { return nudgeShake_.IsActive(); }
  // Seconds, cells and shakes per second of the nudge.
  static constexpr double NUDGE_DURATION = 0.3;
  static constexpr float NUDGE_STRENGTH = 0.12f;
  static constexpr int NUDGE_VIBRATO = 30;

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
  // The tile's label shows the digit in the digit's colours.
  void ShowDigit(GameObject& tile, int digit) const;
  // The tutorial stands at a section whose task is a matching move (sections 1 and 2).
  bool TutorialWaitsForCascade() const;
  void ResetTutorialHighlights();
  void CountTurn();
  Routine ShakeStage(TileList tiles);
  void ExplodeStage(const TileList& tiles);
  Routine ParticleWaitStage(TileList tiles);
  Routine FallStage(std::array<int, BOARD_SIZE> fall, TileList tiles);
  void SnapBackStage(const std::array<int, BOARD_SIZE>& fall);

  bool finishUnseen_ = false;
  TweenHandle nudgeShake_;
  LineFaces nudged_;
};

}  // namespace vantrel
