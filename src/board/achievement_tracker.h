#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "board/game_phase.h"
#include "platform/engine/script.h"

namespace vantrel {

class BoardController;
class BoardLogic;
class UnlockNotice;

// Hears the moments of a game that can earn an achievement (a cascade step, a power-up used,
// the finale), asks the rules what they earn, unlocks it and shows the notice for each one that
// is new. Every unlock saves through Storage, so a caller that holds a Storage::OneSave saves it
// with its own change.
class AchievementTracker : public Script {
 public:
  BoardController* bc = nullptr;  // scene
  // Where a new unlock is told; nothing is shown while null.
  UnlockNotice* notice = nullptr;  // scene

  std::vector<RequiredReference> RequiredReferences() const override;
  bool WantsFrames() const override { return false; }

  // A cascade step of `combo` has just been scored.
  void OnStepScored(std::int32_t combo);
  // `kind` has been used (its stock already taken); `boardHadNoMove` tells whether the board
  // offered no move when the player reached for it.
  void OnPowerUpUsed(PowerUpKind kind, bool boardHadNoMove);
  // The finale of the game runs.
  void OnGameEnded(bool gaveUp);

  // No shift of any line completes a sequence.
  static bool HasNoMove(const BoardLogic& board);
  // The bit of `kind` among the power-ups tried.
  static std::int32_t PowerUpBit(PowerUpKind kind);

 private:
  void UnlockAll(const std::vector<std::string_view>& earned);
};

}  // namespace vantrel
