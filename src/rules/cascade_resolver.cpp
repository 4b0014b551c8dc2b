/*
 * Works through one pending tile list: Begin fills it, Score prices it, and Remove swaps it for
 * the tiles the board reports next, until the list is empty. The combo counter is kept in
 * SafeMemory rather than in the object, so Begin has to run before the first Score or the count
 * carries on from an earlier cascade.
 */
#include "rules/cascade_resolver.h"

#include <utility>

#include "rules/board_logic.h"
#include "rules/game_mode.h"
#include "rules/match_finder.h"
#include "rules/safe_memory.h"
#include "rules/scoring.h"
#include "rules/value_keys.h"

namespace vantrel {

CascadeResolver::CascadeResolver(BoardLogic& board, std::function<void()> countTurn)
    : board_(board), countTurn_(std::move(countTurn)) {}

void CascadeResolver::Begin(TileList tilesToRemove, bool powerup) {
  tilesToRemove_ = std::move(tilesToRemove);
  SafeMemory::SetInt(value_keys::kCombo, 0);
  if (GameModeManagerState::mode == GameMode::LimitedTurns && !powerup && countTurn_) countTurn_();
}

CascadeStep CascadeResolver::Score() {
  if (!HasStep()) return {};
  // Begin stored 0, so the first step scores with combo 1, the second with 2.
  const std::int32_t combo = SafeMemory::GetInt(value_keys::kCombo) + 1;
  SafeMemory::SetInt(value_keys::kCombo, combo);
  const auto add = static_cast<std::int32_t>(tilesToRemove_.size());
  const std::int32_t gain = Scoring::AddScore(add, combo);
  return {tilesToRemove_, combo, gain};
}

const TileList& CascadeResolver::Remove() {
  // An empty list skips the board call, so a finished cascade leaves the board untouched.
  if (HasStep()) tilesToRemove_ = board_.DestroyTiles(tilesToRemove_);
  return tilesToRemove_;
}

CascadeStep CascadeResolver::NextStep() {
  CascadeStep step = Score();
  Remove();
  return step;
}

bool CascadeResolver::ShowsDeadBoardNotice(bool gameOver) const {
  return !gameOver && MatchFinder::IsGameOver(board_.activeTiles);
}

CascadeResolver::Summary CascadeResolver::Resolve(TileList tilesToRemove, bool powerup) {
  Begin(std::move(tilesToRemove), powerup);
  Summary summary;
  while (HasStep()) {
    summary.points += NextStep().gain;
    ++summary.steps;
  }
  return summary;
}

}  // namespace vantrel
