#include "board/board_controller.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "board/achievement_tracker.h"
#include "board/board_motion.h"
#include "board/col_row_mover.h"
#include "board/combo_callout.h"
#include "board/game_over_panel_controller.h"
#include "board/game_phase.h"
#include "board/score_display.h"
#include "board/step_gains.h"
#include "board/tile_border.h"
#include "board/tile_parts.h"
#include "board/tile_view.h"
#include "economy/wrong_move.h"
#include "modes/game_mode_manager.h"
#include "modes/objective_tracker.h"
#include "persistence/storage.h"
#include "platform/engine/collider.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/transform_tweens.h"
#include "platform/routines/tween_hold.h"
#include "rules/cascade_resolver.h"
#include "rules/game_mode.h"
#include "rules/match_finder.h"
#include "rules/safe_memory.h"
#include "rules/value_keys.h"
#include "shell/audio_manager.h"
#include "shell/effect_names.h"
#include "shell/menu_opener.h"
#include "shell/player_preferences.h"

namespace vantrel {
namespace {

constexpr double FALL_SECONDS_PER_ROOT_CELL = 0.5;
// With reduced motion tiles fall in this part of the time, and nothing shakes.
constexpr double REDUCED_FALL_FACTOR = 0.4;

double FallSeconds(int cells) {
  const double seconds = std::sqrt(cells) * FALL_SECONDS_PER_ROOT_CELL;
  return PlayerPreferences::reducedMotion ? seconds * REDUCED_FALL_FACTOR : seconds;
}

constexpr double QUEUE_GROW_DURATION = 0.1;

// A new sequence that waits for its player (see PlayUnlessMenuHolds).
SequenceHandle PausedSequence(GameObject& owner) {
  SequenceHandle sequence = owner.engine().tweens().NewSequence();
  sequence.Pause();
  return sequence;
}

}  // namespace

void BoardController::OnFirstFrame() {
  boardLogic_ =
      boardSeed ? std::make_unique<BoardLogic>(*boardSeed) : std::make_unique<BoardLogic>();
  if (tileView != nullptr) tileView->Build(*boardLogic_);
  // The tiles start collapsed and hidden behind the countdown: no drag until it shows them.
  SetEnableTileColliders(false);
  SafeMemory::SetInt(value_keys::kScore, 0);
  if (GameModeManager::mode == GameMode::Tutorial) shakeDuration = 3.0f;
}

std::vector<RequiredReference> BoardController::RequiredReferences() const {
  return {{"gameModeManager", gameModeManager},
          {"tileView", tileView},
          {"menuOpener", menuOpener},
          {"gameOverPanelController", gameOverPanelController},
          {"scoreDisplay", scoreDisplay},
          {"WMLeftTxt", WMLeftTxt},
          {"WMLeftBtn", WMLeftBtn}};
}

TileList BoardController::Move(int number, int distance, bool isColumn) {
  if (boardLogic_ == nullptr) return {};
  return boardLogic_->Move(number, distance, isColumn);
}

void BoardController::RegenerateActiveTiles() {
  if (boardLogic_ == nullptr) return;
  do {
    boardLogic_->GenerateActiveTiles();
  } while (MatchFinder::IsGameOver(boardLogic_->activeTiles));
  UpdateDigits();
}

bool BoardController::LoadTiles(const PlainBoard& active, const PlainProphecy& prophecy) {
  if (boardLogic_ == nullptr) return false;
  // Both or neither: a board refused halfway would leave the model apart from the screen.
  BoardLogic loaded = *boardLogic_;
  if (!loaded.LoadActiveTiles(active) || !loaded.LoadProphecyTiles(prophecy)) return false;
  *boardLogic_ = std::move(loaded);
  UpdateDigits();
  return true;
}

GameObject& BoardController::Tile(int x, int y) const {
  return *tileView->activeTileObjects()[x][y];
}

GameObject& BoardController::Queue(int x, int k) const {
  return *tileView->prophecyTileObjects()[x][k];
}

void BoardController::SpendWrongMove(bool boardHadNoMove) {
  // The spend and what it earns reach the file together.
  const Storage::OneSave save;
  WrongMove::Spend(WMLeftBtn, WMLeftTxt, analytics,
                   gameModeManager != nullptr ? gameModeManager->tracker : nullptr);
  if (achievements != nullptr) achievements->OnPowerUpUsed(PowerUpKind::WrongMove, boardHadNoMove);
}

void BoardController::UpdateDigits() const {
  if (tileView != nullptr) tileView->UpdateDigitsBasic();
}

void BoardController::SetEnableBoard(bool enable) {
  if (tileView != nullptr) tileView->ShowTiles(enable);
  if (!isDestroying) SetEnableTileColliders(enable);
}

void BoardController::SetEnableTileColliders(bool enable) {
  // A finished game takes no more moves, whoever asks.
  enable = enable && !TrackerGameOver(gameModeManager);
  for (BoxCollider2D* collider : gameObject().GetComponentsInChildren<BoxCollider2D>()) {
    collider->SetEnabled(enable);
  }
}

void BoardController::SetEnableColRowMovers(bool enable) {
  for (ColRowMover* mover : gameObject().GetComponentsInChildren<ColRowMover>()) {
    mover->SetEnabled(enable);
  }
}

void BoardController::ScaleTilesDown() {
  if (tileView != nullptr) tileView->ScaleTilesDown(isDestroying);
}

void BoardController::ScaleTilesUp() {
  if (tileView != nullptr) tileView->ScaleTilesUp(isDestroying);
}

const SequenceHandle& BoardController::scalingSequence() const {
  static const SequenceHandle none;
  return tileView != nullptr ? tileView->scalingSequence() : none;
}

bool BoardController::MenuHoldsBoard() const {
  return menuOpener != nullptr && menuOpener->HoldsBoard();
}

void BoardController::HoldAnimations() {
  PauseIfPlaying(fallingSequence);
  PauseIfPlaying(scalingHiddenSequence);
  PauseIfPlaying(shakingSequence);
}

void BoardController::ResumeAnimations() {
  PlayIfUnfinished(fallingSequence);
  PlayIfUnfinished(scalingHiddenSequence);
  PlayIfUnfinished(shakingSequence);
}

void BoardController::PlayUnlessMenuHolds(const TweenHandle& sequence) const {
  if (finishUnseen_) {
    sequence.Complete();
  } else if (!MenuHoldsBoard()) {
    sequence.Play();
  }
}

void BoardController::FinishCascadeUnseen() {
  finishUnseen_ = true;
  for (const SequenceHandle* held : {&shakingSequence, &fallingSequence, &scalingHiddenSequence}) {
    if (held->IsActive()) held->Complete();
  }
}

void BoardController::CountTurn() {
  if (gameModeManager == nullptr) return;
  if (gameModeManager->tracker != nullptr) gameModeManager->tracker->OnMoveScored();
}

Routine BoardController::DestroyMatchedTiles(TileList tilesToRemove, bool powerup) {
  isDestroying = true;
  if (!powerup) ++tally.moves;
  CascadeResolver resolver(*boardLogic_, [this] { CountTurn(); });
  resolver.Begin(std::move(tilesToRemove), powerup);
  if (TutorialWaitsForCascade()) ResetTutorialHighlights();
  while (resolver.HasStep()) {
    const CascadeStep step = resolver.Score();
    if (scoreDisplay != nullptr) scoreDisplay->ShowScore(step.combo);
    AudioManager::PlayEffect(engine().scenes(), step.combo >= 2 ? kComboSound : kScoreSound);

    TileList tiles;
    for (const BoardCoord& c : step.tiles) {
      if (IsOnBoard(c.x, c.y)) tiles.push_back(c);
    }
    tally.maxCombo = std::max(tally.maxCombo, step.combo);
    tally.tilesCleared += static_cast<int>(tiles.size());
    if (stepGains != nullptr) stepGains->Show(tiles, step.gain);
    if (comboCallout != nullptr) comboCallout->Show(step.combo);
    if (achievements != nullptr) achievements->OnStepScored(step.combo);
    co_await ShakeStage(tiles);
    ExplodeStage(tiles);
    co_await ParticleWaitStage(tiles);

    std::array<int, BOARD_SIZE> fall{};
    for (const BoardCoord& c : tiles) ++fall[c.x];
    co_await FallStage(fall, tiles);

    // Objects return to their cells, the model moves on and the labels follow it, all in
    // this one frame: the digits seem to stay where they fell.
    SnapBackStage(fall);
    resolver.Remove();
    UpdateDigits();
    PlayUnlessMenuHolds(scalingHiddenSequence);
    co_await Wait::For(scalingHiddenSequence);
  }

  if (!MenuHoldsBoard()) SetEnableTileColliders(true);
  isDestroying = false;
  if (resolver.ShowsDeadBoardNotice(TrackerGameOver(gameModeManager))) {
    RoutineHandle notice = StartRoutine(AnimateGameOverNotification());
    if (gameOverPanelController != nullptr) gameOverPanelController->notificationRoutine = notice;
    co_await Wait::For(notice);
  }
  if (TutorialWaitsForCascade() && gameModeManager->tracker != nullptr) {
    gameModeManager->tracker->OnSectionTaskDone();
  }
}

bool BoardController::TutorialWaitsForCascade() const {
  if (gameModeManager == nullptr) return false;
  const int section = gameModeManager->TutorialSection();
  return section == 1 || section == 2;
}

void BoardController::ResetTutorialHighlights() {
  for (const auto& column : tileView->activeTileObjects()) {
    for (GameObject* tile : column) ShowTileBorder(*tile, gameModeManager->normalBorder);
  }
}

Routine BoardController::ShakeStage(TileList tiles) {
  shakingSequence = PausedSequence(gameObject());
  for (const BoardCoord& c : tiles) {
    shakingSequence.Join(ShakePosition(
        Tile(c.x, c.y), ShakeSettings::Steady(shakeDuration, ShakeStrength(0.1f), 10000)));
  }
  PlayUnlessMenuHolds(shakingSequence);
  co_await Wait::For(shakingSequence);
}

void BoardController::ExplodeStage(const TileList& tiles) {
  AudioManager::PlayEffect(engine().scenes(), kExplosionSound);
  for (const BoardCoord& c : tiles) {
    GameObject& tile = Tile(c.x, c.y);
    if (auto* mover = tile.GetComponent<ColRowMover>()) mover->tileToRemove = true;
    if (const auto* parts = tile.GetComponent<TileParts>()) {
      parts->SetFaceEnabled(false);
      if (parts->burst != nullptr && !PlayerPreferences::reducedMotion) parts->burst->Play();
    }
  }
}

Routine BoardController::ParticleWaitStage(TileList tiles) {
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
    co_await Wait::NextFrame();
  }
}

Routine BoardController::FallStage(std::array<int, BOARD_SIZE> fall, TileList tiles) {
  fallingSequence = PausedSequence(gameObject());
  for (int x = 0; x < BOARD_SIZE; ++x) {
    for (int y = 0; y < BOARD_SIZE; ++y) {
      int f = 0;
      for (const BoardCoord& c : tiles) {
        if (c.x == x && c.y < y) ++f;
      }
      fallingSequence.Join(
          TweenLocalY(Tile(x, y), static_cast<float>(y - f), FallSeconds(f), Ease::OutQuad));
    }
    const int F = fall[x];
    const double seconds = FallSeconds(F);
    for (int k = 0; k < PROPHECY_HEIGHT; ++k) {
      GameObject& tile = Queue(x, k);
      fallingSequence.Join(
          TweenLocalY(tile, static_cast<float>(BOARD_SIZE + k - F), seconds, Ease::OutQuad));
      // The rest size of the cell it lands in; on the board that is the full size.
      Vector3 size = TileView::ACTIVE_SIZE + static_cast<float>(F - k) * TileView::SIZE_STEP;
      if (size.x > 1.0f) size = TileView::ACTIVE_SIZE;
      fallingSequence.Join(TweenScale(tile, size, seconds, Ease::OutQuad));
    }
  }
  PlayUnlessMenuHolds(fallingSequence);
  co_await Wait::For(fallingSequence);
}

void BoardController::SnapBackStage(const std::array<int, BOARD_SIZE>& fall) {
  scalingHiddenSequence = PausedSequence(gameObject());
  const bool showNow = !MenuHoldsBoard();
  for (int x = 0; x < BOARD_SIZE; ++x) {
    for (int y = 0; y < BOARD_SIZE; ++y) {
      GameObject& tile = Tile(x, y);
      tile.transform().SetLocalPosition({static_cast<float>(x), static_cast<float>(y), 0.0f});
      if (auto* mover = tile.GetComponent<ColRowMover>()) mover->tileToRemove = false;
      if (!showNow) continue;
      if (const auto* parts = tile.GetComponent<TileParts>()) parts->SetFaceEnabled(true);
    }
    for (int k = 0; k < PROPHECY_HEIGHT; ++k) {
      GameObject& tile = Queue(x, k);
      tile.transform().SetLocalPosition(
          {static_cast<float>(x), static_cast<float>(BOARD_SIZE + k), 0.0f});
      if (fall[x] < PROPHECY_HEIGHT - k) {
        // The digit of this cell came down from higher in the queue.
        tile.transform().SetLocalScale(TileView::ProphecyRestSize(k));
      } else {
        tile.transform().SetLocalScale(TileView::SPAWN_SIZE);
        scalingHiddenSequence.Join(
            TweenScale(tile, TileView::ProphecyRestSize(k), QUEUE_GROW_DURATION, Ease::InOutSine));
      }
    }
  }
}

Routine BoardController::AnimateGameOverNotification() {
  if (gameOverPanelController != nullptr) gameOverPanelController->isShowing = true;
  if (gameModeManager != nullptr) gameModeManager->TimerPauseSafe(true);
  ScaleTilesDown();
  co_await Wait::For(scalingSequence());

  SetEnableBoard(false);
  if (gameOverPanelController != nullptr) co_await gameOverPanelController->Animate();

  SetEnableBoard(true);
  ScaleTilesUp();
  co_await Wait::For(scalingSequence());

  if (gameModeManager != nullptr) gameModeManager->TimerPauseSafe(false);
  if (gameOverPanelController != nullptr) gameOverPanelController->isShowing = false;
}

}  // namespace vantrel
