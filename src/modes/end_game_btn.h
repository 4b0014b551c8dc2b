#pragma once

#include <memory>

#include "platform/engine/script.h"
#include "platform/media/render_backend.h"
#include "platform/routines/routine.h"
#include "platform/routines/tween.h"

namespace vantrel {

class BoardController;
class GameModeManager;
class GamePhase;
class SceneObject;
class MenuFinale;
class TextLabel;
struct FontMaterial;

// A look of the give-up button's image: its picture (or none, for a plain rounded shape)
// and its colour.
struct ButtonPicture {
  TextureId sprite = kNoTexture;
  Color color{255, 255, 255, 255};
};

// The give-up button: a first press arms it for a second ("Sure?"), a second press while
// armed gives the game up. The button's object carries an Image and a UiRect.
class EndGameBtn : public Script {
 public:
  static constexpr float kNormalWidth = 335.0f;
  static constexpr float kArmedWidth = 280.0f;
  static constexpr double kWidthDuration = 0.2;
  static constexpr double kArmedSeconds = 1.0;
  // The tutorial section whose task is the two presses.
  static constexpr int kGiveUpSection = 7;

  BoardController* bc = nullptr;
  ButtonPicture burgundyBorderPref;
  ButtonPicture blueBorderPref;
  TextLabel* endGameTxt = nullptr;
  std::shared_ptr<FontMaterial> blue;
  std::shared_ptr<FontMaterial> red;
  MenuFinale* menuOpener = nullptr;
  SceneObject* objectiveTxtTransform = nullptr;
  GameModeManager* gameModeManager = nullptr;
  // Says whether a press is taken now.
  GamePhase* phase = nullptr;
  // The running return routine.
  RoutineHandle timer;
  // Armed: the first press has been seen.
  bool clickedOnce = false;
  // The give-up ending has begun; presses are ignored.
  bool isEnding = false;

  std::vector<RequiredReference> RequiredReferences() const override;

  // The press handler.
  void EndGameBtnAction();
  // Disarms the button after a second.
  Routine WaitFewSecondsAndReturnButton();
  // Starts EndGame() as a routine of this button (the tutorial's last step does).
  RoutineHandle StartGivingUp();
  // Gives the game up: marks it over, waits for a running cascade, runs the finale and shows
  // the menu with the final score. Stops after marking the game over when another ending
  // has already run the finale. Returns at once when an ending of this button is under way.
  Routine EndGame();

 private:
  void Disarm();
  void TweenWidth(float from, float to);
  TweenHandle widthTween_;
};

}  // namespace vantrel
