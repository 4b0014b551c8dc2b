/*
 * Holds the steps a power-up goes through: its count is loaded into SafeMemory on the first frame,
 * State and PlayRefuses decide what the button shows and whether a press counts, and Spend takes
 * one and informs the achievements. Counts are read from SafeMemory in both kinds of game; outside
 * the tutorial, changes go through PowerUps so that they are also stored.
 */
#include "economy/power_up_script.h"

#include <string>

#include "board/achievement_tracker.h"
#include "board/board_controller.h"
#include "board/mode_link.h"
#include "board/tracker_events.h"
#include "economy/power_ups.h"
#include "persistence/storage.h"
#include "platform/engine/renderers.h"
#include "platform/services/analytics_client.h"
#include "rules/game_mode.h"
#include "rules/safe_memory.h"

namespace vantrel {

std::vector<RequiredReference> PowerUpScript::RequiredReferences() const {
  return {{"boardController", boardController},
          {"gameModeManager", gameModeManager},
          {"phase", phase},
          {"button", button},
          {CountLabelField(), CountLabel()}};
}

void PowerUpScript::OnFirstFrame() {
  ResetFlags();
  if (InTutorial()) {
    SafeMemory::SetInt(key_, 0);
  } else {
    // Called for its side effect: it loads the stock into SafeMemory, where Left() reads it.
    PowerUps::GetPowerUpLeft(key_);
  }
  ShowCount();
}

const char* PowerUpStateName(PowerUpState state) {
  switch (state) {
    case PowerUpState::Armed:
      return "armed";
    case PowerUpState::NotNow:
      return "not-now";
    case PowerUpState::Used:
      return "used";
    case PowerUpState::Empty:
      return "empty";
    case PowerUpState::Ready:
      break;
  }
  return "ready";
}

PowerUpState PowerUpScript::State() const {
  if (Armed()) return PowerUpState::Armed;
  if (phase == nullptr || !phase->OffersPowerUp(kind_)) return PowerUpState::NotNow;
  // Tested before the stock, so playing the last one shows Used and not Empty while the phase
  // still offers it.
  if (Used()) return PowerUpState::Used;
  if (Left() < 1) return PowerUpState::Empty;
  return PowerUpState::Ready;
}

std::int32_t PowerUpScript::Left() const { return SafeMemory::GetInt(key_); }

void PowerUpScript::ShowCount() const {
  if (TextLabel* label = CountLabel()) label->text = std::to_string(Left());
}

bool PowerUpScript::InTutorial() { return GameModeManagerState::mode == GameMode::Tutorial; }

bool PowerUpScript::PlayRefuses() const {
  // A missing controller or phase counts as a refusal, so code past this gate may use
  // boardController without its own null check.
  return boardController == nullptr || phase == nullptr || !phase->AcceptsPowerUp(kind_);
}

void PowerUpScript::TakeOne(const char* key, TextLabel* label, AnalyticsClient* analytics,
                            bool reportUse) {
  const ResourceEvent use{ResourceFlow::Sink, key, 1.0f, "Use", "PowerUpUse"};
  if (InTutorial()) {
    // The tutorial's counts are never saved: its use is told at once.
    SafeMemory::SetInt(key, 0);
    if (reportUse && analytics != nullptr) analytics->Send(use);
  } else {
    const Storage::OneSave save;
    // ChangePowerUpLeft takes the new total, so a stock of 3 is written as 2. Nothing here stops
    // at zero: AddAdditional and RegenerateBoard check Left() beforehand.
    PowerUps::ChangePowerUpLeft(key, PowerUps::GetPowerUpLeft(key) - 1);
    if (reportUse) Storage::SendWhenSaved(analytics, use);
  }
  if (label != nullptr) label->text = std::to_string(SafeMemory::GetInt(key));
}

void PowerUpScript::Spend(bool reportUse, bool boardHadNoMove) const {
  // Lives until the function returns, so it spans both the stock change and whatever the
  // achievements store.
  const Storage::OneSave save;
  TakeOne(reportUse);
  if (boardController != nullptr && boardController->achievements != nullptr) {
    boardController->achievements->OnPowerUpUsed(kind_, boardHadNoMove);
  }
}

bool PowerUpScript::BoardHasNoMove() const {
  return boardController != nullptr && boardController->boardLogic() != nullptr &&
         AchievementTracker::HasNoMove(*boardController->boardLogic());
}

void PowerUpScript::NextSection() const {
  if (TrackerEvents* tracker = gameModeManager != nullptr ? gameModeManager->Tracker() : nullptr) {
    tracker->OnSectionTaskDone();
  }
}

}  // namespace vantrel
