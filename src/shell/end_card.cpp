/*
 * Fills the final score panel. Show() writes the title, credits and figures at once, clears the
 * best line, asks the leaderboard for the best score and starts the routine that counts the score
 * up. The answer arrives through ShowBest(), which therefore runs once without a best and again
 * with the reply. Telling a new best needs the value from before this game, so LoadBestBefore()
 * has to be called ahead of the posting. The score itself is read from SafeMemory and must be
 * final when Show() is called.
 */
#include "shell/end_card.h"

#include "board/board_controller.h"
#include "board/count_up.h"
#include "modes/game_mode_manager.h"
#include "modes/timer.h"
#include "modes/tutorial_sections.h"
#include "persistence/leaderboards.h"
#include "platform/engine/renderers.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/ui_rect.h"
#include "platform/services/game_services_client.h"
#include "rules/game_mode.h"
#include "rules/safe_memory.h"
#include "rules/value_keys.h"
#include "shell/menu_opener.h"

namespace vantrel {

std::vector<RequiredReference> EndCard::RequiredReferences() const {
  return {{"titleTxt", titleTxt},
          {"scoreTxt", scoreTxt},
          {"bestTxt", bestTxt},
          {"newBestMark", newBestMark},
          {"creditsTxt", creditsTxt},
          {"movesTxt", movesTxt},
          {"bestComboTxt", bestComboTxt},
          {"tilesTxt", tilesTxt},
          {"timePlayedTxt", timePlayedTxt},
          {"belowBest", belowBest},
          {"menuOpener", menuOpener},
          {"gameModeManager", gameModeManager}};
}

void EndCard::OnFirstFrame() {
  if (newBestMark != nullptr) newBestMark->SetActive(false);
  if (auto* rect = belowBest != nullptr ? belowBest->GetComponent<UiRect>() : nullptr) {
    belowBestRest_ = rect->offset.y;
  }
}

// Both divisions cut off the remainder: 659 tenths are 65 seconds, 1 minute and 5 over, and a rest
// below 10 gets a zero in front, giving "1:05".
std::string EndCard::TimePlayedText(int tenths) {
  const int seconds = tenths / 10;
  const int rest = seconds % 60;
  return std::to_string(seconds / 60) + (rest < 10 ? ":0" : ":") + std::to_string(rest);
}

void EndCard::ShowFigures() {
  const BoardController* board =
      gameModeManager != nullptr ? gameModeManager->boardController : nullptr;
  // Without a board the figures come from an empty tally.
  const GameTally tally = board != nullptr ? board->tally : GameTally{};
  if (movesTxt != nullptr) movesTxt->text = "Moves: " + std::to_string(tally.moves);
  if (bestComboTxt != nullptr) {
    bestComboTxt->text = "Best combo: " + std::to_string(tally.maxCombo);
  }
  if (tilesTxt != nullptr) tilesTxt->text = "Tiles cleared: " + std::to_string(tally.tilesCleared);
  if (timePlayedTxt != nullptr) {
    const auto* timer =
        gameModeManager != nullptr ? dynamic_cast<const Timer*>(gameModeManager->tracker) : nullptr;
    // The cast gives null when the tracker is not a Timer; the label is then emptied and its
    // object switched off.
    const bool timed = GameModeManager::mode == GameMode::TimeAttack && timer != nullptr;
    timePlayedTxt->text = timed ? "Time played: " + TimePlayedText(timer->tenthsPlayed) : "";
    timePlayedTxt->sceneObject().SetActive(timed);
  }
}

void EndCard::LoadBestBefore() {
  // Set ahead of the early return, so Show() does not ask again for a mode without a leaderboard.
  bestBeforeAsked_ = true;
  const std::string* leaderboard = Leaderboards::OfMode(GameModeManager::mode);
  if (leaderboard == nullptr || gameServices == nullptr) return;
  gameServices->LoadBestScore(*leaderboard,
                              [this](std::optional<std::int64_t> best) { bestBefore_ = best; });
}

bool EndCard::ScorePosted() const {
  // Without a manager the game counts as not given up, and the mode's leaderboard alone decides.
  const bool gaveUp = gameModeManager != nullptr && gameModeManager->playerGaveUp;
  return !gaveUp && Leaderboards::OfMode(GameModeManager::mode) != nullptr;
}

std::string EndCard::EndingTitle() const {
  if (GameModeManager::mode == GameMode::Tutorial) {
    // Its last message's continue ends the tutorial through the give-up; a give-up pressed
    // before that leaves it unfinished.
    const bool finished =
        gameModeManager != nullptr && gameModeManager->TutorialSection() == kTutorialSectionCount;
    return finished ? "Tutorial complete!" : "Game over";
  }
  if (!ScorePosted()) return "Game over";
  return GameModeManager::mode == GameMode::TimeAttack ? "Time's up!" : "Out of turns!";
}

void EndCard::Show(std::int32_t creditsPaid) {
  if (titleTxt != nullptr) titleTxt->text = EndingTitle();
  if (creditsTxt != nullptr) creditsTxt->text = "+" + std::to_string(creditsPaid) + " credits";
  ShowFigures();
  // Starts without a best: the mark is hidden and the part below raised until an answer comes.
  ShowBest(std::nullopt);
  // An ending that posts nothing (a game given up) asks for it here.
  if (!bestBeforeAsked_) LoadBestBefore();
  const std::string* leaderboard = Leaderboards::OfMode(GameModeManager::mode);
  if (leaderboard != nullptr && gameServices != nullptr) {
    // Asked after the ending's report, so the answer counts this game's score when it was
    // recorded.
    gameServices->LoadBestScore(*leaderboard,
                                [this](std::optional<std::int64_t> best) { ShowBest(best); });
  }
  StartRoutine(CountWhenAtRest());
}

void EndCard::ShowBest(std::optional<std::int64_t> best) {
  const std::int64_t score = SafeMemory::GetInt(value_keys::kScore);
  const std::int64_t before = bestBefore_.value_or(0);
  // The board's best must be this score and must exceed the earlier one: 500 after 400 is new, 500
  // after 500 only ties. With no earlier best 0 stands in, so a first score of 0 gets no mark.
  newBest_ = ScorePosted() && best.has_value() && *best == score && score > before;
  if (newBestMark != nullptr) newBestMark->SetActive(newBest_);
  if (bestTxt != nullptr) bestTxt->text = best ? "Best: " + std::to_string(*best) : "";
  auto* rect = belowBest != nullptr ? belowBest->GetComponent<UiRect>() : nullptr;
  if (rect != nullptr && belowBestRest_) {
    // Set from the stored rest and not added to the current offset, so repeated calls do not pile
    // up: a rest of -40 and a line height of 30 give -10 without a best and -40 with one.
    rect->offset.y = *belowBestRest_ + (best ? 0.0f : bestLineHeight);
  }
}

Routine EndCard::CountWhenAtRest() {
  if (scoreTxt == nullptr) co_return;
  // Read before the wait, so a later change of the stored value does not move the end of the
  // count.
  const std::int32_t score = SafeMemory::GetInt(value_keys::kScore);
  const auto format = [](std::int32_t value) { return "Score:\n" + std::to_string(value); };
  scoreTxt->text = format(0);
  // Holds the label at 0 until the opener is open and no longer toggling; without an opener the
  // count starts at once.
  while (menuOpener != nullptr && (!menuOpener->open || menuOpener->menuToggles)) {
    co_await Wait::NextFrame();
  }
  count_ = CountUp(*scoreTxt, format, 0, score, kCountDuration);
  co_await Wait::For(count_);
}

}  // namespace vantrel
