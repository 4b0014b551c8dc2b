/*
 * Plays a cascade as one routine that alternates between the model and the tile objects. For each
 * step the resolver scores first, the stages then animate the tiles, and only afterwards does the
 * resolver remove them from the model. The tile objects are reused: they are hidden, moved and put
 * back, not destroyed. Three sequence fields hold the animations, so that they can be paused,
 * resumed or completed from outside while the routine waits for them.
 */
#include "board/cascade_player.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "board/achievement_tracker.h"
#include "board/audio_manager.h"
#include "board/board_controller.h"
#include "board/board_motion.h"
#include "board/col_row_mover.h"
#include "board/combo_callout.h"
#include "board/effect_names.h"
#include "board/game_over_panel_controller.h"
#include "board/menu_hold.h"
#include "board/mode_link.h"
#include "board/score_display.h"
#include "board/step_gains.h"
#include "board/tile_border.h"
#include "board/tile_parts.h"
#include "board/tile_view.h"
#include "board/tracker_events.h"
#include "persistence/player_preferences.h"
#include "platform/engine/engine.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform_tweens.h"
#include "platform/routines/tween_hold.h"
#include "rules/cascade_resolver.h"
#include "rules/game_mode.h"

namespace vantrel {
namespace {

constexpr double kFallSecondsPerRootCell = 0.5;
// With reduced motion tiles fall in this part of the time, and nothing shakes.
constexpr double kReducedFallFactor = 0.4;

// The time grows with the root of the distance: 1 cell takes 0.5 s and 4 cells take 1 s, or 0.2 s
// and 0.4 s with reduced motion. A fall of 0 cells takes no time.
double FallSeconds(int cells) {
  const double seconds = std::sqrt(cells) * kFallSecondsPerRootCell;
  return PlayerPreferences::reducedMotion ? seconds * kReducedFallFactor : seconds;
}

constexpr double kQueueGrowDuration = 0.1;

// A new sequence that waits for its player (see PlayUnlessMenuHolds).
SequenceHandle PausedSequence(SceneObject& owner) {
  SequenceHandle sequence = owner.engine().tweens().NewSequence();
  sequence.Pause();
  return sequence;
}

}  // namespace

std::vector<RequiredReference> CascadePlayer::RequiredReferences() const {
  return {{"board", board},
          {"tileView", tileView},
          {"scoreDisplay", scoreDisplay},
          {"gameModeManager", gameModeManager},
          {"menuOpener", menuOpener},
          {"gameOverPanelController", gameOverPanelController}};
}

// The pointer does not own the model, which has to be set before the first cascade and to outlive
// it. In the tutorial the shake lasts 3 seconds instead of 0.5.
void CascadePlayer::UseModel(BoardLogic& model) {
  model_ = &model;
  if (GameModeManagerState::mode == GameMode::Tutorial) shakeDuration_ = 3.0f;
}

SceneObject& CascadePlayer::Tile(int x, int y) const {
  return *tileView->activeTileObjects()[x][y];
}

SceneObject& CascadePlayer::Queue(int x, int k) const {
  return *tileView->prophecyTileObjects()[x][k];
}

void CascadePlayer::HoldAnimations() {
  PauseIfPlaying(fallingSequence_);
  PauseIfPlaying(scalingHiddenSequence_);
  PauseIfPlaying(shakingSequence_);
}

void CascadePlayer::ResumeAnimations() {
  PlayIfUnfinished(fallingSequence_);
  PlayIfUnfinished(scalingHiddenSequence_);
  PlayIfUnfinished(shakingSequence_);
}

void CascadePlayer::PlayUnlessMenuHolds(const TweenHandle& sequence) const {
  // Finishing unseen is tested first, because it has to win over a menu that still holds the
  // board.
  if (finishUnseen_) {
    sequence.Complete();
  } else if (!board->MenuHoldsBoard()) {
    sequence.Play();
  }
}

void CascadePlayer::FinishCascadeUnseen() {
  // The flag goes up before the sequences end, so that the stages that follow complete their own
  // animations too.
  finishUnseen_ = true;
  for (const SequenceHandle* held :
       {&shakingSequence_, &fallingSequence_, &scalingHiddenSequence_}) {
    if (held->IsActive()) held->Complete();
  }
}

void CascadePlayer::CountTurn() {
  if (gameModeManager == nullptr) return;
  if (TrackerEvents* tracker = gameModeManager->Tracker()) tracker->OnMoveScored();
}

Routine CascadePlayer::DestroyMatchedTiles(TileList tilesToRemove, bool powerup) {
  isDestroying_ = true;
  // A power-up's blast is not a move, so the tally leaves it out.
  if (!powerup) ++board->tally.moves;
  CascadeResolver resolver(*model_, [this] { CountTurn(); });
  resolver.Begin(std::move(tilesToRemove), powerup);
  if (TutorialWaitsForCascade()) ResetTutorialHighlights();
  while (resolver.HasStep()) {
    const CascadeStep step = resolver.Score();
    if (scoreDisplay != nullptr) scoreDisplay->ShowScore(step.combo);
    AudioManager::PlayEffect(engine().scenes(), step.combo >= 2 ? kComboSound : kScoreSound);

    TileList tiles;
    // Tile() indexes the arrays directly, so cells off the board are dropped before the stages see
    // them.
    for (const BoardCoord& c : step.tiles) {
      if (IsOnBoard(c.x, c.y)) tiles.push_back(c);
    }
    board->tally.maxCombo = std::max(board->tally.maxCombo, step.combo);
    board->tally.tilesCleared += static_cast<int>(tiles.size());
    if (stepGains != nullptr) stepGains->Show(tiles, step.gain);
    if (comboCallout != nullptr) comboCallout->Show(step.combo);
    if (achievements != nullptr) achievements->OnStepScored(step.combo);
    co_await ShakeStage(tiles);
    ExplodeStage(tiles);
    co_await ParticleWaitStage(tiles);

    // fall[x] is the number of tiles column x loses: removing (2, 1) and (2, 4) gives fall[2] = 2.
    std::array<int, BOARD_SIZE> fall{};
    for (const BoardCoord& c : tiles) ++fall[c.x];
    co_await FallStage(fall, tiles);

    // Objects return to their cells, the model moves on and the labels follow it, all in
    // this one frame: the digits seem to stay where they fell.
    SnapBackStage(fall);
    resolver.Remove();
    tileView->UpdateDigitsBasic();
    PlayUnlessMenuHolds(scalingHiddenSequence_);
    co_await Wait::For(scalingHiddenSequence_);
  }

  if (!board->MenuHoldsBoard()) board->SetEnableTileColliders(true);
  // Cleared before the notice, so isDestroying() is already false while the notice runs.
  isDestroying_ = false;
  if (resolver.ShowsDeadBoardNotice(TrackerGameOver(gameModeManager))) {
    RoutineHandle notice = StartRoutine(AnimateGameOverNotification());
    if (gameOverPanelController != nullptr) gameOverPanelController->notificationRoutine = notice;
    co_await Wait::For(notice);
  }
  if (TutorialWaitsForCascade() && gameModeManager->Tracker() != nullptr) {
    gameModeManager->Tracker()->OnSectionTaskDone();
  }
}

// A true result also means that gameModeManager is set, which ResetTutorialHighlights relies on.
bool CascadePlayer::TutorialWaitsForCascade() const {
  if (gameModeManager == nullptr) return false;
  const int section = gameModeManager->TutorialSection();
  return section == 1 || section == 2;
}

void CascadePlayer::ResetTutorialHighlights() {
  for (const auto& column : tileView->activeTileObjects()) {
    for (SceneObject* tile : column) ShowTileBorder(*tile, gameModeManager->NormalBorder());
  }
}

// The list is taken by value, because a reference would not keep it alive while the routine waits.
Routine CascadePlayer::ShakeStage(TileList tiles) {
  shakingSequence_ = PausedSequence(sceneObject());
  for (const BoardCoord& c : tiles) {
    shakingSequence_.Join(ShakePosition(
        Tile(c.x, c.y), ShakeSettings::Steady(shakeDuration_, ShakeStrength(0.1f), 10000)));
  }
  PlayUnlessMenuHolds(shakingSequence_);
  co_await Wait::For(shakingSequence_);
}

void CascadePlayer::ExplodeStage(const TileList& tiles) {
  AudioManager::PlayEffect(engine().scenes(), kExplosionSound);
  for (const BoardCoord& c : tiles) {
    SceneObject& tile = Tile(c.x, c.y);
    if (auto* mover = tile.GetComponent<ColRowMover>()) mover->tileToRemove = true;
    if (const auto* parts = tile.GetComponent<TileParts>()) {
      // Only the face is hidden; the object keeps its place in the arrays for FallStage and
      // SnapBackStage to move.
      parts->SetFaceEnabled(false);
      if (parts->burst != nullptr && !PlayerPreferences::reducedMotion) parts->burst->Play();
    }
  }
}

Routine CascadePlayer::ParticleWaitStage(TileList tiles) {
  bool particlesPlaying = true;
  while (particlesPlaying) {
    particlesPlaying = false;
    for (const BoardCoord& c : tiles) {
      auto* parts = Tile(c.x, c.y).GetComponent<TileParts>();
      ParticleSystem* effect = parts != nullptr ? parts->burst : nullptr;
      if (effect != nullptr && finishUnseen_) effect->Stop();
      if (effect != nullptr && effect->isPlaying()) {
        particlesPlaying = true;
        break;
      }
    }
    // This wait also follows the last check, so the stage takes at least one frame even when no
    // burst plays.
    co_await Wait::NextFrame();
  }
}

Routine CascadePlayer::FallStage(std::array<int, BOARD_SIZE> fall, TileList tiles) {
  fallingSequence_ = PausedSequence(sceneObject());
  for (int x = 0; x < BOARD_SIZE; ++x) {
    for (int y = 0; y < BOARD_SIZE; ++y) {
      // f is the number of removed tiles below this one. With (2, 1) and (2, 4) removed, the tile
      // at (2, 3) falls 1 cell to y = 2 and the one at (2, 6) falls 2 cells to y = 4.
      int f = 0;
      for (const BoardCoord& c : tiles) {
        if (c.x == x && c.y < y) ++f;
      }
      fallingSequence_.Join(
          TweenLocalY(Tile(x, y), static_cast<float>(y - f), FallSeconds(f), Ease::OutQuad));
    }
    // The queue falls by the column's whole loss: with F = 2, queue cells 0 and 1 land on y = 5
    // and y = 6, and a higher cell k becomes queue cell k - 2.
    const int F = fall[x];
    const double seconds = FallSeconds(F);
    for (int k = 0; k < PROPHECY_HEIGHT; ++k) {
      SceneObject& tile = Queue(x, k);
      fallingSequence_.Join(
          TweenLocalY(tile, static_cast<float>(BOARD_SIZE + k - F), seconds, Ease::OutQuad));
      // The rest size of the cell it lands in; on the board that is the full size.
      Vector3 size = TileView::ACTIVE_SIZE + static_cast<float>(F - k) * TileView::SIZE_STEP;
      if (size.x > 1.0f) size = TileView::ACTIVE_SIZE;
      fallingSequence_.Join(TweenScale(tile, size, seconds, Ease::OutQuad));
    }
  }
  PlayUnlessMenuHolds(fallingSequence_);
  co_await Wait::For(fallingSequence_);
}

// The labels still carry the old digits here, so the caller has to update the model and the labels
// before the next frame. The growth sequence is only built; the caller plays it after that update.
void CascadePlayer::SnapBackStage(const std::array<int, BOARD_SIZE>& fall) {
  scalingHiddenSequence_ = PausedSequence(sceneObject());
  const bool showNow = !board->MenuHoldsBoard();
  for (int x = 0; x < BOARD_SIZE; ++x) {
    for (int y = 0; y < BOARD_SIZE; ++y) {
      SceneObject& tile = Tile(x, y);
      tile.transform().SetLocalPosition({static_cast<float>(x), static_cast<float>(y), 0.0f});
      if (auto* mover = tile.GetComponent<ColRowMover>()) mover->tileToRemove = false;
      if (!showNow) continue;
      if (const auto* parts = tile.GetComponent<TileParts>()) parts->SetFaceEnabled(true);
    }
    for (int k = 0; k < PROPHECY_HEIGHT; ++k) {
      SceneObject& tile = Queue(x, k);
      tile.transform().SetLocalPosition(
          {static_cast<float>(x), static_cast<float>(BOARD_SIZE + k), 0.0f});
      // Cell k takes over the digit of cell k + fall[x], if the queue reaches that far. After a
      // loss of 2 the top two cells find none there: their digits are new and grow from the spawn
      // size.
      if (fall[x] < PROPHECY_HEIGHT - k) {
        // The digit of this cell came down from higher in the queue.
        tile.transform().SetLocalScale(TileView::ProphecyRestSize(k));
      } else {
        tile.transform().SetLocalScale(TileView::SPAWN_SIZE);
        scalingHiddenSequence_.Join(
            TweenScale(tile, TileView::ProphecyRestSize(k), kQueueGrowDuration, Ease::InOutSine));
      }
    }
  }
}

// The clock stays paused and isShowing stays set until the board has grown back. Each scaling call
// comes before its wait, since the call starts the sequence waited for. Without a panel the board
// just shrinks and grows again.
Routine CascadePlayer::AnimateGameOverNotification() {
  if (gameOverPanelController != nullptr) gameOverPanelController->isShowing = true;
  if (gameModeManager != nullptr) gameModeManager->TimerPauseSafe(true);
  board->ScaleTilesDown();
  co_await Wait::For(tileView->scalingSequence());

  board->SetEnableBoard(false);
  if (gameOverPanelController != nullptr) co_await gameOverPanelController->Animate();

  board->SetEnableBoard(true);
  board->ScaleTilesUp();
  co_await Wait::For(tileView->scalingSequence());

  if (gameModeManager != nullptr) gameModeManager->TimerPauseSafe(false);
  if (gameOverPanelController != nullptr) gameOverPanelController->isShowing = false;
}

}  // namespace vantrel
