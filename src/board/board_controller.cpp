/*
 * Owns the board's model and joins it to the tiles on screen, the cascade and the game's mode.
 * OnFirstFrame creates the model and hands it to the view and the cascade player; until then calls
 * that need it do nothing or return an empty result. Later changes go to the model first and then
 * to the view through UpdateDigits. Whether tiles can be dragged is decided in one place,
 * SetEnableTileColliders.
 */
#include "board/board_controller.h"

#include <utility>

#include "board/achievement_tracker.h"
#include "board/cascade_player.h"
#include "board/col_row_mover.h"
#include "board/game_phase.h"
#include "board/menu_hold.h"
#include "board/mode_link.h"
#include "board/tile_view.h"
#include "board/wrong_move_spend.h"
#include "persistence/storage.h"
#include "platform/engine/collider.h"
#include "platform/engine/scene_object.h"
#include "rules/match_finder.h"
#include "rules/safe_memory.h"
#include "rules/value_keys.h"

namespace vantrel {

void BoardController::OnFirstFrame() {
  // A given seed is passed to the model; without one the model's default constructor is used.
  boardLogic_ =
      boardSeed ? std::make_unique<BoardLogic>(*boardSeed) : std::make_unique<BoardLogic>();
  if (tileView != nullptr) tileView->Build(*boardLogic_);
  if (cascadePlayer != nullptr) cascadePlayer->UseModel(*boardLogic_);
  // The tiles start collapsed and hidden behind the countdown: no drag until it shows them.
  SetEnableTileColliders(false);
  // Each game starts from 0 under the key that the achievement tracker reads as the score.
  SafeMemory::SetInt(value_keys::kScore, 0);
}

std::vector<RequiredReference> BoardController::RequiredReferences() const {
  return {{"gameModeManager", gameModeManager},
          {"tileView", tileView},
          {"menuOpener", menuOpener},
          {"cascadePlayer", cascadePlayer},
          {"WMLeftTxt", WMLeftTxt},
          {"WMLeftBtn", WMLeftBtn},
          {"wrongMove", wrongMove}};
}

TileList BoardController::Move(int number, int distance, bool isColumn) {
  if (boardLogic_ == nullptr) return {};
  return boardLogic_->Move(number, distance, isColumn);
}

void BoardController::RegenerateActiveTiles() {
  if (boardLogic_ == nullptr) return;
  // Tiles are drawn at least once, and again for as long as IsGameOver holds for them. The digits
  // are updated only after the loop, so a rejected draw is never shown.
  do {
    boardLogic_->GenerateActiveTiles();
  } while (MatchFinder::IsGameOver(boardLogic_->activeTiles));
  UpdateDigits();
}

bool BoardController::LoadTiles(const PlainBoard& active, const PlainProphecy& prophecy) {
  if (boardLogic_ == nullptr) return false;
  // Both or neither: a board refused halfway would leave the model apart from the screen.
  BoardLogic loaded = *boardLogic_;
  // The first refusal ends the load; only the local copy has changed by then, and it is dropped.
  if (!loaded.LoadActiveTiles(active) || !loaded.LoadProphecyTiles(prophecy)) return false;
  *boardLogic_ = std::move(loaded);
  UpdateDigits();
  return true;
}

void BoardController::SpendWrongMove(bool boardHadNoMove) {
  // The spend and what it earns reach the file together.
  const Storage::OneSave save;
  // The spend comes before the achievement report, because OnPowerUpUsed expects the stock to be
  // taken already.
  if (wrongMove != nullptr) {
    wrongMove->SpendArmed(WMLeftBtn, WMLeftTxt, analytics,
                          gameModeManager != nullptr ? gameModeManager->Tracker() : nullptr);
  }
  // The caller supplies boardHadNoMove, since it describes the board when the player reached for
  // the power-up, not the board now.
  if (achievements != nullptr) achievements->OnPowerUpUsed(PowerUpKind::WrongMove, boardHadNoMove);
}

bool BoardController::isDestroying() const {
  return cascadePlayer != nullptr && cascadePlayer->isDestroying();
}

void BoardController::UpdateDigits() const {
  if (tileView != nullptr) tileView->UpdateDigitsBasic();
}

void BoardController::SetEnableBoard(bool enable) {
  if (tileView != nullptr) tileView->ShowTiles(enable);
  // During a cascade the tiles are shown or hidden but their colliders stay as they are.
  if (!isDestroying()) SetEnableTileColliders(enable);
}

// Turning off always goes through; turning on is refused once the game is over, so
// SetEnableBoard(true) then shows tiles that cannot be dragged.
void BoardController::SetEnableTileColliders(bool enable) {
  // A finished game takes no more moves, whoever asks.
  enable = enable && !TrackerGameOver(gameModeManager);
  // The children are looked up on each call, so tiles built since the last one are included.
  for (BoxCollider* collider : sceneObject().GetComponentsInChildren<BoxCollider>()) {
    collider->SetEnabled(enable);
  }
}

// Unlike the colliders, the movers are switched as asked, even after the game is over.
void BoardController::SetEnableColRowMovers(bool enable) {
  for (ColRowMover* mover : sceneObject().GetComponentsInChildren<ColRowMover>()) {
    mover->SetEnabled(enable);
  }
}

void BoardController::ScaleTilesDown() {
  // The view is told whether a cascade is running at the moment of the call.
  if (tileView != nullptr) tileView->ScaleTilesDown(isDestroying());
}

void BoardController::ScaleTilesUp() {
  if (tileView != nullptr) tileView->ScaleTilesUp(isDestroying());
}

SequenceHandle BoardController::scalingSequence() const {
  // Without a view the caller gets a default handle that belongs to no sequence.
  return tileView != nullptr ? tileView->scalingSequence() : SequenceHandle{};
}

bool BoardController::MenuHoldsBoard() const {
  return menuOpener != nullptr && menuOpener->HoldsBoard();
}

}  // namespace vantrel
