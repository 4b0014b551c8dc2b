/*
 * Fits a game scene to its mode and leads the tutorial's messages. OnCreate() learns the mode and
 * UpdateSceneForMode() picks the matching tracker, through which the later questions about
 * section, clock and game over are answered. In the Tutorial, ShowTutorialMessage() has
 * SetUpSection() prepare the board, counts and text, then animates the panel and waits for it.
 * heightTutorial links the two: the setup writes it, and opening and closing read it.
 */
#include "modes/game_mode_manager.h"

#include <string>

#include "board/board_controller.h"
#include "board/tile_view.h"
#include "economy/power_ups.h"
#include "modes/end_game_btn.h"
#include "modes/menu_finale.h"
#include "modes/mode_request.h"
#include "modes/objective_tracker.h"
#include "modes/section_counter.h"
#include "modes/timer.h"
#include "modes/turn_counter.h"
#include "modes/tutorial_next_btn.h"
#include "modes/tutorial_sections.h"
#include "platform/engine/engine.h"
#include "platform/engine/renderers.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/ui_rect.h"
#include "platform/log/log.h"
#include "rules/safe_memory.h"
#include "rules/tutorial_boards.h"
#include "rules/value_keys.h"

namespace vantrel {

void GameModeManager::OnCreate() {
  const SceneObject* holder = engine().scenes().FindWithTag(ModeRequest::kTag);
  // A missing holder and a holder without a ModeRequest are treated alike: both leave this null.
  const ModeRequest* loader = holder != nullptr ? holder->GetComponent<ModeRequest>() : nullptr;
  if (loader != nullptr) {
    mode = loader->RequestedMode();
  } else {
    LogWarning("No scene loader found; the game runs without a mode");
    // The mode is process-wide, so it is written here too; otherwise the mode of an earlier game
    // would stay in force.
    mode = GameMode::None;
  }
  UpdateSceneForMode();
}

std::vector<RequiredReference> GameModeManager::RequiredReferences() const {
  return {{"tracker", tracker},           {"TutorialPanel", TutorialPanel},
          {"TutorialTxt", TutorialTxt},   {"tutorialNextBtn", tutorialNextBtn},
          {"BombLeftTxt", BombLeftTxt},   {"OTLeftTxt", OTLeftTxt},
          {"RegenLeftTxt", RegenLeftTxt}, {"WMLeftTxt", WMLeftTxt},
          {"endGameBtn", endGameBtn},     {"boardController", boardController}};
}

TrackerEvents* GameModeManager::Tracker() const { return tracker; }

bool GameModeManager::TrackerReportsGameOver() const {
  return tracker != nullptr && tracker->gameOver;
}

SceneObject* GameModeManager::TrackersObject() const { return sceneObject().GetChild(1); }

void GameModeManager::UpdateSceneForMode() {
  SceneObject* trackers = TrackersObject();
  switch (mode) {
    case GameMode::TimeAttack:
      // Overwrites the scene's tracker even with null, so a missing Timer ends in the error below
      // instead of running the wrong tracker.
      tracker = trackers != nullptr ? trackers->GetComponent<Timer>() : nullptr;
      break;
    case GameMode::LimitedTurns:
      tracker = trackers != nullptr ? trackers->GetComponent<TurnCounter>() : nullptr;
      break;
    case GameMode::Tutorial:
      // The tutorial plays on temporary counts: the real stock is read again afterwards.
      PowerUps::ResetInitialized();
      tracker = trackers != nullptr ? trackers->GetComponent<SectionCounter>() : nullptr;
      break;
    case GameMode::None:
      // Leaves the tracker as the scene set it.
      break;
  }
  if (tracker != nullptr) {
    tracker->SetEnabled(true);
  } else {
    LogError("The mode controller found no objective tracker for its mode");
  }
}

void GameModeManager::TimerPauseSafe(bool enabled) {
  // With the stored time below 1, neither a pause nor a resume reaches the tracker.
  if (mode != GameMode::TimeAttack || SafeMemory::GetInt(value_keys::kTime) < 1) return;
  if (tracker != nullptr) tracker->OnBoardHeld(enabled);
}

int GameModeManager::TutorialSection() const {
  // 0 matches no case in SetUpSection() and differs from the give-up section, so callers need no
  // mode check of their own.
  if (mode != GameMode::Tutorial) return 0;
  return tracker != nullptr ? tracker->SectionShown() : 0;
}

Routine GameModeManager::ShowTutorialMessage(bool enable) {
  if (mode != GameMode::Tutorial || TutorialPanel == nullptr) co_return;
  // tutorialShown is read here but not set. Opening again while it is still false repeats the
  // setup, counts and board included.
  if (enable && !tutorialShown) {
    SetUpSection(TutorialSection());
    TutorialPanel->SetActive(true);
  }
  if (enable) {
    // The section is already set up at this point, so returning for an open menu skips just the
    // opening animation.
    const MenuFinale* menu = sceneObject().GetComponentInParent<MenuFinale>();
    // The menu brings the message back when it closes.
    if (menu != nullptr && menu->IsOpen()) co_return;
    // Needed for a section set up earlier, which skipped the block above and may have had its
    // panel deactivated.
    TutorialPanel->SetActive(true);
    AnimatePanelHeight(0.0f, heightTutorial);
    co_await Wait::For(scaleTutorial);
    // The text and button appear after the panel has opened and vanish before it closes, so they
    // do not stick out of a panel too low for them.
    ScaleMessageContent(1.0f);
  } else {
    ScaleMessageContent(0.0f);
    AnimatePanelHeight(heightTutorial, 0.0f);
    co_await Wait::For(scaleTutorial);
  }
  co_await Wait::NextFrame();
}

void GameModeManager::AnimatePanelHeight(float from, float to) {
  auto* rect = TutorialPanel->GetComponent<UiRect>();
  if (rect == nullptr) return;
  // Ends a running opening or closing, which would otherwise write the height against the new one.
  // ShowTutorialMessage() then waits on the new handle.
  scaleTutorial.Kill();
  // Starts from the given height, not the current one: opening runs from 0 to heightTutorial,
  // closing the other way.
  scaleTutorial = engine().tweens().ToFloat(
      [from] { return from; },
      [rect](float height) { rect->SetSizeWithCurrentAnchors(Axis::Vertical, height); }, to,
      kTutorialPanelDuration, Ease::Linear);
  scaleTutorial.SetLink(TutorialPanel->lifetime());
}

void GameModeManager::ScaleMessageContent(float scale) const {
  const Vector3 size{scale, scale, 1.0f};
  if (tutorialNextBtn != nullptr) tutorialNextBtn->transform().SetLocalScale(size);
  if (TutorialTxt != nullptr) TutorialTxt->transform().SetLocalScale(size);
}

void GameModeManager::SetUpSection(int section) {
  const vantrel::TutorialSection& shown = TutorialSectionAt(section);
  // Has to be set before the panel is animated, as it is the target of the opening and the start
  // of the closing.
  heightTutorial = shown.height;
  if (TutorialTxt != nullptr) TutorialTxt->text = shown.text;
  switch (section) {
    case 1:
      // All four counts start at zero so that sections 3 to 6 can hand out one power-up at a time.
      SetTutorialCount(value_keys::kRegenLeft, 0, RegenLeftTxt);
      SetTutorialCount(value_keys::kOvertimeLeft, 0, OTLeftTxt);
      SetTutorialCount(value_keys::kWrongMoveLeft, 0, WMLeftTxt);
      SetTutorialCount(value_keys::kBombLeft, 0, BombLeftTxt);
      // Three neighbouring cells: x runs from 0 to 2 while y stays 5.
      Highlight({{0, 5}, {1, 5}, {2, 5}});
      break;
    case 2:
      if (boardController != nullptr) {
        // Loaded before the highlight, which marks the tile objects standing in the cells at that
        // moment.
        boardController->LoadTiles(TutorialBoards::active2, TutorialBoards::prophecy2);
      }
      Highlight({{1, 1}, {1, 2}, {1, 3}, {1, 4}});
      break;
    case 3:
      SetTutorialCount(value_keys::kRegenLeft, 1, RegenLeftTxt);
      break;
    case 4:
      SetTutorialCount(value_keys::kOvertimeLeft, 1, OTLeftTxt);
      break;
    case 5:
      SetTutorialCount(value_keys::kWrongMoveLeft, 1, WMLeftTxt);
      break;
    case 6:
      SetTutorialCount(value_keys::kBombLeft, 1, BombLeftTxt);
      break;
    case 8:
      // Continue ends the tutorial here; the give-up ending runs once however many
      // handlers lead to it.
      if (tutorialNextBtn != nullptr && endGameBtn != nullptr) {
        if (auto* button = tutorialNextBtn->sceneObject().GetComponent<Button>()) {
          // Setting this section up again replaces the earlier listener instead of adding a
          // second; 0 means none was added yet.
          if (endTutorialListener_ != 0) button->onClick.RemoveListener(endTutorialListener_);
          EndGameBtn* ending = endGameBtn;
          // Captures the ending button alone, so that button must still exist when the click
          // comes.
          endTutorialListener_ = button->onClick.AddListener([ending] { ending->StartGivingUp(); });
        }
      }
      break;
    // Section 7 needs nothing beyond its text and height, since EndGameBtn handles its two
    // presses.
    default:
      break;
  }
}

void GameModeManager::Highlight(std::initializer_list<std::pair<int, int>> cells) const {
  if (boardController == nullptr) return;
  for (const auto& [x, y] : cells) {
    // An empty cell is skipped. The coordinates index the grid directly, so callers must pass
    // cells that lie on the board.
    if (SceneObject* tile = boardController->tileView->activeTileObjects()[x][y]) {
      ShowTileBorder(*tile, greenBorder);
    }
  }
}

void GameModeManager::SetTutorialCount(const char* key, int count, TextLabel* label) const {
  // Writes the in-memory count, and the label gets the same number so the two agree.
  SafeMemory::SetInt(key, count);
  if (label != nullptr) label->text = std::to_string(count);
}

}  // namespace vantrel
