#include "shell/menu_opener.h"

#include <string>

#include "board/achievement_tracker.h"
#include "board/board_controller.h"
#include "board/cascade_player.h"
#include "board/game_over_panel_controller.h"
#include "board/game_phase.h"
#include "economy/currency.h"
#include "modes/game_mode_manager.h"
#include "modes/interface_position.h"
#include "modes/ready_start.h"
#include "persistence/storage.h"
#include "platform/engine/engine.h"
#include "platform/engine/renderers.h"
#include "platform/engine/scene_object.h"
#include "platform/routines/tween_hold.h"
#include "platform/services/analytics_client.h"
#include "rules/safe_memory.h"
#include "rules/value_keys.h"
#include "shell/currency_text_controller.h"
#include "shell/end_card.h"
#include "shell/in_game_settings_btn.h"
#include "shell/scaling_object_controller.h"
#include "shell/scene_load_manager.h"

namespace vantrel {

std::vector<RequiredReference> MenuOpener::RequiredReferences() const {
  return {{"boardController", boardController},
          {"menuPanel", menuPanel},
          {"gameModeManager", gameModeManager},
          {"scoreEndTxt", scoreEndTxt},
          {"readyStart", readyStart},
          {"scoreEnd", scoreEnd},
          {"restartBtn", restartBtn},
          {"mainMenuBtn", mainMenuBtn},
          {"settingsBtn", settingsBtn},
          {"menuBtn", menuBtn},
          {"scoreTxt", scoreTxt},
          {"endGameBtn", endGameBtn},
          {"settingsPanelController", settingsPanelController},
          {"currencyTextController", currencyTextController},
          {"gameOverPanelController", gameOverPanelController}};
}

void MenuOpener::ToggleMenuWrapper() {
  // After the finale the menu stays over the final score: a close would give back a board
  // that can still be played. The menu button is still shrinking away for a moment then.
  // On the way out of the game the menu stays: closing it would stop the leave half-way.
  if (phase == nullptr || !phase->AcceptsMenuToggle()) return;
  if (toggleMenuRoutine) StopRoutine(toggleMenuRoutine);
  toggleMenuRoutine = StartRoutine(ToggleMenu());
}

void MenuOpener::OpenMenuWrapper() {
  if (!open && !menuToggles) ToggleMenuWrapper();
}

void MenuOpener::LoadBestBefore() {
  if (endCard != nullptr) endCard->LoadBestBefore();
}

bool MenuOpener::HoldsBoard() const { return open || menuToggles; }

bool MenuOpener::SettingsMoving() const {
  const auto* opener =
      settingsBtn != nullptr ? settingsBtn->GetComponent<InGameSettingsBtn>() : nullptr;
  const auto* closer =
      settingsPanelController != nullptr
          ? settingsPanelController->sceneObject().GetComponentInChildren<InGameSettingsBackBtn>(
                true)
          : nullptr;
  return (opener != nullptr && opener->isOpening) || (closer != nullptr && closer->isClosing);
}

Routine MenuOpener::ToggleMenu() {
  if (!open) {
    menuToggles = true;
    if (readyStart != nullptr && !readyStart->ready) {
      PauseIfPlaying(readyStart->slideTween);
      readyStart->ScaleReadyDown();
      co_await Wait::For(readyStart->scalingTween);
      readyStart->SetEnableReadyPanel(false);
    } else {
      while (gameOverPanelController != nullptr && gameOverPanelController->isShowing) {
        co_await Wait::NextFrame();
      }
      if (TutorialMessageUp()) {
        // The message stands in for the board, which is hidden already.
        co_await gameModeManager->ShowTutorialMessage(false);
        if (SceneObject* panel = gameModeManager->TutorialPanel) panel->SetActive(false);
      } else if (boardController != nullptr) {
        if (boardController->cascadePlayer != nullptr)
          boardController->cascadePlayer->HoldAnimations();
        if (gameModeManager != nullptr) gameModeManager->TimerPauseSafe(true);
        boardController->ScaleTilesDown();
        co_await Wait::For(boardController->scalingSequence());
        boardController->SetEnableBoard(false);
      }
    }
    if (menuPanel != nullptr) menuPanel->SetActive(true);
    co_await SlideToCenterAnimation();
    open = true;
    menuToggles = false;
    co_return;
  }

  menuToggles = true;
  if (settingsPanelController != nullptr &&
      settingsPanelController->transform().localScale().x > 0.0f) {
    co_await settingsPanelController->ScaleOut();
    settingsPanelController->sceneObject().SetActive(false);
  }
  if (menuPanel != nullptr && menuPanel->activeSelf()) {
    co_await SlideOffScreenAnimation();
    menuPanel->SetActive(false);
  }
  if (promotedOffer != nullptr) promotedOffer->SetActive(false);
  if (readyStart != nullptr && !readyStart->ready) {
    readyStart->SetEnableReadyPanel(true);
    readyStart->ScaleReadyUp();
    co_await Wait::For(readyStart->scalingTween);
    PlayIfUnfinished(readyStart->slideTween);
  } else if (boardController != nullptr && !TutorialMessageShown()) {
    boardController->SetEnableBoard(true);
    boardController->ScaleTilesUp();
    co_await Wait::For(boardController->scalingSequence());
    if (gameModeManager != nullptr) gameModeManager->TimerPauseSafe(false);
    if (boardController->cascadePlayer != nullptr)
      boardController->cascadePlayer->ResumeAnimations();
  }
  open = false;
  if (TutorialMessageShown()) {
    if (SceneObject* panel = gameModeManager->TutorialPanel) panel->SetActive(true);
    co_await gameModeManager->ShowTutorialMessage(true);
  }
  menuToggles = false;
}

bool MenuOpener::TutorialMessageShown() const {
  return GameModeManager::mode == GameMode::Tutorial && gameModeManager != nullptr &&
         gameModeManager->tutorialShown;
}

bool MenuOpener::TutorialMessageUp() const {
  return TutorialMessageShown() || (GameModeManager::mode == GameMode::Tutorial &&
                                    gameModeManager != nullptr && gameModeManager->tutorialOpens);
}

std::vector<SceneObject*> MenuOpener::MovingObjects() const {
  std::vector<SceneObject*> moving;
  if (TrackerGameOver(gameModeManager)) {
    moving.push_back(scoreEnd);
  } else if (resumeBtn != nullptr && resumeBtn->activeSelf()) {
    // Resume leads the buttons below it, in the score panel's place.
    moving.push_back(resumeBtn);
  }
  moving.push_back(restartBtn);
  moving.push_back(settingsBtn);
  moving.push_back(mainMenuBtn);
  return moving;
}

namespace {

// Start offsets of the slides: the score panel leads when the game is over.
// Resume, when it is there, keeps pace with the first button.
std::vector<double> SlideOffsets(bool gameOver, bool withResume) {
  const double d = MenuOpener::SLIDE_DURATION;
  if (gameOver) return {0.0, d / 6.0, 3.0 * d / 6.0, d};
  if (withResume) return {0.0, 0.0, d / 6.0, 3.0 * d / 6.0};
  return {0.0, d / 6.0, 3.0 * d / 6.0};
}

}  // namespace

Routine MenuOpener::SlideToCenterAnimation() {
  const std::vector<SceneObject*> moving = MovingObjects();
  const std::vector<double> offsets =
      SlideOffsets(TrackerGameOver(gameModeManager), moving.size() > 3);
  SequenceHandle sequence = engine().tweens().NewSequence();
  for (std::size_t i = 0; i < moving.size(); ++i) {
    if (moving[i] == nullptr) continue;
    sequence.Insert(offsets[i], TweenWorldXOf(*moving[i], 0.0f, SLIDE_DURATION, Ease::OutBack));
  }
  co_await Wait::For(sequence);
}

Routine MenuOpener::SlideOffScreenAnimation() {
  const std::vector<SceneObject*> moving = MovingObjects();
  const std::vector<double> offsets =
      SlideOffsets(TrackerGameOver(gameModeManager), moving.size() > 3);
  const float menuWidth = RectWidth(sceneObject());
  SequenceHandle sequence = engine().tweens().NewSequence();
  for (std::size_t i = 0; i < moving.size(); ++i) {
    SceneObject* object = moving[i];
    if (object == nullptr) continue;
    const float parentX = object->parent() != nullptr ? LocalX(*object->parent()) : 0.0f;
    const float offScreen = -(menuWidth + RectWidth(*object)) / 2.0f - parentX;
    sequence.Insert(offsets[i], TweenLocalXOf(*object, offScreen, SLIDE_DURATION, Ease::InBack));
  }
  co_await Wait::For(sequence);
  // The next slide-in starts from the resting place; the score panel stays where it went.
  for (SceneObject* button : {resumeBtn, restartBtn, mainMenuBtn, settingsBtn}) {
    if (button != nullptr) SetLocalX(*button, 0.0f);
  }
}

bool MenuOpener::EndGame() {
  if (finaleDone) return false;
  finaleDone = true;
  FireGameOverAnalyticsEvent();
  if (scoreEndTxt != nullptr) {
    // The label may sit on the object or below it; the object is still hidden here.
    if (auto* label = scoreEndTxt->GetComponentInChildren<TextLabel>(true)) {
      label->text = "Score:\n" + std::to_string(SafeMemory::GetInt(value_keys::kScore));
    }
  }
  const std::int32_t balanceBefore = Currency::GetBalance();
  {
    // The payout and what the game earned reach the file in one write.
    const Storage::OneSave save;
    Currency::ProcessEndGame();
    if (boardController != nullptr && boardController->achievements != nullptr) {
      boardController->achievements->OnGameEnded(gameModeManager != nullptr &&
                                                 gameModeManager->playerGaveUp);
    }
  }
  if (currencyTextController != nullptr) currencyTextController->UpdateText();
  for (SceneObject* running : {pausedTitle, resumeBtn, forfeitTxt, promotedOffer}) {
    if (running != nullptr) running->SetActive(false);
  }
  if (endCard != nullptr) endCard->Show(Currency::GetBalance() - balanceBefore);
  for (ScalingObjectController* hud : {menuBtn, scoreTxt, endGameBtn}) {
    if (hud != nullptr) StartRoutine(hud->ScaleOut());
  }
  if (scoreEnd != nullptr) scoreEnd->SetActive(true);
  if (scoreEndTxt != nullptr) scoreEndTxt->SetActive(true);
  return true;
}

Routine MenuOpener::ShowFinalScore() {
  // Two toggles at once would fight over the menu: let one under way finish first.
  while (menuToggles) co_await Wait::NextFrame();
  if (open) {
    co_await SlideToCenterHighscore();
  } else {
    co_await ToggleMenu();
  }
  finalScoreShown = true;
}

bool MenuOpener::BeginLeaving() {
  // A press on a way out that slides off with a closing menu is dropped, as the menu
  // button's presses are while it moves.
  if (leaving || (open && menuToggles)) return false;
  leaving = true;
  return true;
}

Routine MenuOpener::LetEndingFinish() {
  // An opening under way ends first, so that the leave's slide does not fight it.
  while (menuToggles) co_await Wait::NextFrame();
  if (!TrackerGameOver(gameModeManager)) co_return;
  if (!finaleDone && boardController != nullptr && boardController->cascadePlayer != nullptr) {
    boardController->cascadePlayer->FinishCascadeUnseen();
  }
  // The ending that waits for the cascade runs its finale and shows the score itself.
  while (!finalScoreShown) co_await Wait::NextFrame();
  // The score counts up once its panel is at rest; the game is left when it has arrived
  // (within two seconds, whatever holds the count).
  TextLabel* label =
      scoreEndTxt != nullptr ? scoreEndTxt->GetComponentInChildren<TextLabel>(true) : nullptr;
  const std::string shown = "Score:\n" + std::to_string(SafeMemory::GetInt(value_keys::kScore));
  for (int frame = 0; label != nullptr && label->text != shown && frame < 120; ++frame) {
    co_await Wait::NextFrame();
  }
}

void MenuOpener::FireGameOverAnalyticsEvent() {
  if (analytics == nullptr) return;
  if (GameModeManager::mode == GameMode::None) {
    analytics->Send(ErrorEvent{ErrorSeverity::Warning, "No Mode at the end of the game"});
    return;
  }
  const bool gaveUp = gameModeManager != nullptr && gameModeManager->playerGaveUp;
  ProgressionEvent event;
  event.status = gaveUp ? ProgressionStatus::Fail : ProgressionStatus::Complete;
  event.progression01 = "Game";
  event.progression02 = SceneLoadManager::ModeName(GameModeManager::mode);
  event.progression03 = "Play";
  event.score = SafeMemory::GetInt(value_keys::kScore);
  analytics->Send(event);
}

Routine MenuOpener::SlideToCenterHighscore() {
  if (scoreEnd == nullptr) co_return;
  co_await Wait::For(TweenWorldXOf(*scoreEnd, 0.0f, SLIDE_DURATION, Ease::OutBack));
}

}  // namespace vantrel
