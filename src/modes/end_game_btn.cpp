/*
 * Runs the give-up button from its first press to the final score. The first press arms it and
 * starts a routine that disarms it again; a second press in time starts EndGame(), which marks the
 * game over, waits for the board and hands over to the menu. clickedOnce tells the two presses
 * apart, and isEnding lets the ending run once. StartGivingUp() can also be called directly, with
 * no press before it.
 */
#include "modes/end_game_btn.h"

#include "board/board_controller.h"
#include "board/game_phase.h"
#include "board/tile_view.h"
#include "modes/game_mode_manager.h"
#include "modes/menu_finale.h"
#include "modes/objective_tracker.h"
#include "platform/engine/engine.h"
#include "platform/engine/renderers.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform_tweens.h"
#include "platform/engine/ui_rect.h"

namespace vantrel {
namespace {

constexpr double kShrinkDuration = 0.5;

void ShowPicture(SceneObject& button, const ButtonPicture& picture) {
  if (auto* image = button.GetComponent<Image>()) {
    image->sprite = picture.sprite;
    image->color = picture.color;
  }
}

}  // namespace

std::vector<RequiredReference> EndGameBtn::RequiredReferences() const {
  return {{"bc", bc},
          {"endGameTxt", endGameTxt},
          {"blue", blue},
          {"red", red},
          {"menuOpener", menuOpener},
          {"objectiveTxtTransform", objectiveTxtTransform},
          {"gameModeManager", gameModeManager},
          {"phase", phase}};
}

void EndGameBtn::EndGameBtnAction() {
  // A game whose clock or turns have run out is finished, not given up, whatever is pressed
  // before its finale; after the finale the button is still shrinking away for a moment.
  if (phase == nullptr || !phase->AcceptsGiveUp()) return;
  if (!clickedOnce) {
    clickedOnce = true;
    ShowPicture(sceneObject(), burgundyBorderPref);
    if (endGameTxt != nullptr) {
      endGameTxt->text = "Sure?";
      endGameTxt->SetMaterial(red);
    }
    TweenWidth(kNormalWidth, kArmedWidth);
    // The handle is kept so that EndGame() can stop the pending return.
    timer = StartRoutine(WaitFewSecondsAndReturnButton());
    return;
  }
  // The tutorial's give-up section takes the second press for itself (and a quick third
  // one, which the section counter drops).
  if (gameModeManager != nullptr && gameModeManager->TutorialSection() == kGiveUpSection) {
    // The button stays armed and its timer runs on, so it returns to "Give Up" by itself.
    if (gameModeManager->tracker != nullptr) gameModeManager->tracker->OnSectionTaskDone();
    return;
  }
  StartGivingUp();
}

RoutineHandle EndGameBtn::StartGivingUp() { return StartRoutine(EndGame()); }

Routine EndGameBtn::WaitFewSecondsAndReturnButton() {
  co_await Wait::Seconds(kArmedSeconds);
  Disarm();
}

void EndGameBtn::Disarm() {
  clickedOnce = false;
  ShowPicture(sceneObject(), blueBorderPref);
  if (endGameTxt != nullptr) {
    endGameTxt->text = "Give Up";
    endGameTxt->SetMaterial(blue);
  }
  TweenWidth(kArmedWidth, kNormalWidth);
}

void EndGameBtn::TweenWidth(float from, float to) {
  auto* rect = sceneObject().GetComponent<UiRect>();
  if (rect == nullptr) return;
  // Two running tweens would both write the width. Arming takes 0.2 s of the 1 s wait, so it is
  // normally over before the way back begins.
  widthTween_.Kill();
  // The getter gives the fixed start width, so the tween begins there whatever width the rectangle
  // has now.
  widthTween_ = engine().tweens().ToFloat(
      [from] { return from; },
      [rect](float width) { rect->SetSizeWithCurrentAnchors(Axis::Horizontal, width); }, to,
      kWidthDuration, Ease::OutQuart);
  widthTween_.SetLink(sceneObject().lifetime());
}

Routine EndGameBtn::EndGame() {
  if (isEnding) co_return;
  // Set before the first wait, so a second routine started meanwhile leaves at the check above.
  isEnding = true;
  TweenScale(sceneObject(), TileView::SPAWN_SIZE, kShrinkDuration, Ease::InCubic);
  // Otherwise Disarm() could restore the text and width in the middle of the ending. The handle is
  // empty when no press armed the button.
  if (timer) StopRoutine(timer);
  if (gameModeManager != nullptr) {
    // Raised before the wait below, so a tracker's ending that overlaps this one sees the give-up
    // and reports no score.
    gameModeManager->playerGaveUp = true;
    if (gameModeManager->tracker != nullptr) gameModeManager->tracker->gameOver = true;
  }
  // The cascade in progress finishes and scores first.
  while (bc != nullptr && bc->isDestroying()) co_await Wait::NextFrame();

  // False means another ending ran the finale first; that one goes on to the final score.
  if (menuOpener == nullptr || !menuOpener->EndGame()) co_return;
  if (objectiveTxtTransform != nullptr) {
    TweenScale(*objectiveTxtTransform, TileView::SPAWN_SIZE, kShrinkDuration, Ease::InCubic);
  }
  co_await menuOpener->ShowFinalScore();
}

}  // namespace vantrel
