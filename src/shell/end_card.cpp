#include "shell/end_card.h"

#include "modes/game_mode_manager.h"
#include "modes/tutorial_sections.h"
#include "persistence/leaderboards.h"
#include "platform/engine/game_object.h"
#include "platform/engine/renderers.h"
#include "platform/services/game_services_client.h"
#include "rules/game_mode.h"
#include "rules/safe_memory.h"
#include "rules/value_keys.h"
#include "shell/count_up.h"
#include "shell/menu_opener.h"

namespace vantrel {

std::vector<RequiredReference> EndCard::RequiredReferences() const {
  return {{"titleTxt", titleTxt},
          {"scoreTxt", scoreTxt},
          {"bestTxt", bestTxt},
          {"newBestMark", newBestMark},
          {"creditsTxt", creditsTxt},
          {"menuOpener", menuOpener},
          {"gameModeManager", gameModeManager}};
}

void EndCard::OnFirstFrame() {
  if (newBestMark != nullptr) newBestMark->SetActive(false);
}

void EndCard::LoadBestBefore() {
  bestBeforeAsked_ = true;
  const std::string* leaderboard = Leaderboards::OfMode(GameModeManager::mode);
  if (leaderboard == nullptr || gameServices == nullptr) return;
  gameServices->LoadBestScore(*leaderboard,
                              [this](std::optional<std::int64_t> best) { bestBefore_ = best; });
}

bool EndCard::ScorePosted() const {
  const bool gaveUp = gameModeManager != nullptr && gameModeManager->playerGaveUp;
  return !gaveUp && Leaderboards::OfMode(GameModeManager::mode) != nullptr;
}

std::string EndCard::EndingTitle() const {
  if (GameModeManager::mode == GameMode::Tutorial) {
    // Its last message's continue ends the tutorial through the give-up; a give-up pressed
    // before that leaves it unfinished.
    const bool finished =
        gameModeManager != nullptr && gameModeManager->TutorialSection() == TUTORIAL_SECTION_COUNT;
    return finished ? "Tutorial complete!" : "Game over";
  }
  if (!ScorePosted()) return "Game over";
  return GameModeManager::mode == GameMode::TimeAttack ? "Time's up!" : "Out of turns!";
}

void EndCard::Show(std::int32_t creditsPaid) {
  if (titleTxt != nullptr) titleTxt->text = EndingTitle();
  if (creditsTxt != nullptr) creditsTxt->text = "+" + std::to_string(creditsPaid) + " credits";
  if (bestTxt != nullptr) bestTxt->text.clear();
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
  newBest_ = ScorePosted() && best.has_value() && *best == score && score > before;
  if (newBestMark != nullptr) newBestMark->SetActive(newBest_);
  if (bestTxt != nullptr) bestTxt->text = best ? "Best: " + std::to_string(*best) : "";
}

Routine EndCard::CountWhenAtRest() {
  if (scoreTxt == nullptr) co_return;
  const std::int32_t score = SafeMemory::GetInt(value_keys::kScore);
  const auto format = [](std::int32_t value) { return "Score:\n" + std::to_string(value); };
  scoreTxt->text = format(0);
  while (menuOpener != nullptr && (!menuOpener->open || menuOpener->menuToggles)) {
    co_await Wait::NextFrame();
  }
  count_ = CountUp(*scoreTxt, format, 0, score, COUNT_DURATION);
  co_await Wait::For(count_);
}

}  // namespace vantrel
