#pragma once

#include <vector>

#include "modes/menu_finale.h"
#include "platform/engine/script.h"
#include "platform/routines/routine.h"

namespace vantrel {

class AnalyticsClient;
class BoardController;
class CurrencyTextController;
class EndCard;
class GameModeManager;
class SceneObject;
class GameOverPanelController;
class GamePhase;
class ReadyStart;
class ScalingObjectController;

// The in-game menu: opening hides the board (or the ready countdown) and pauses what moves,
// then slides the restart, settings and main-menu buttons in; closing reverses it. Also the
// common finale of every ending of a game.
//
// The object carrying MenuOpener has a UiRect (its width places the buttons off
// screen) and is an ancestor of the objective label, whose trackers find it from below.
class MenuOpener : public Script, public MenuFinale {
 public:
  static constexpr float SLIDE_DURATION = 0.2f;

  bool open = false;
  // An opening or closing is under way.
  bool menuToggles = false;
  // Restart or Main Menu has been pressed: the game is on its way out, and a further press
  // of either would report it a second time.
  bool leaving = false;
  BoardController* boardController = nullptr;
  SceneObject* menuPanel = nullptr;
  GameModeManager* gameModeManager = nullptr;
  SceneObject* scoreEndTxt = nullptr;
  ReadyStart* readyStart = nullptr;
  SceneObject* scoreEnd = nullptr;
  SceneObject* restartBtn = nullptr;
  SceneObject* mainMenuBtn = nullptr;
  SceneObject* settingsBtn = nullptr;
  // While the game runs the menu is titled and offers to resume; both go with the finale.
  SceneObject* pausedTitle = nullptr;
  SceneObject* resumeBtn = nullptr;
  // The small line under the buttons that says leaving a running game pays nothing.
  SceneObject* forfeitTxt = nullptr;
  // What a pressed advertisement promotes, offered with the menu it opened (PromotedBtn);
  // hidden when that menu closes and when the game ends.
  SceneObject* promotedOffer = nullptr;
  // Tells the final score panel how the game ended and what it paid.
  EndCard* endCard = nullptr;
  ScalingObjectController* menuBtn = nullptr;
  ScalingObjectController* scoreTxt = nullptr;
  ScalingObjectController* endGameBtn = nullptr;
  ScalingObjectController* settingsPanelController = nullptr;
  CurrencyTextController* currencyTextController = nullptr;
  GameOverPanelController* gameOverPanelController = nullptr;
  // Says whether the menu button is taken now.
  GamePhase* phase = nullptr;
  // The toggle last started by the menu button.
  RoutineHandle toggleMenuRoutine;
  // Receives the game's progression event (none is sent without one).
  AnalyticsClient* analytics = nullptr;
  // True once the finale of this game has run; every later ending stops short of it.
  bool finaleDone = false;
  // True once the ending that ran the finale has brought the final score on screen.
  bool finalScoreShown = false;

  std::vector<RequiredReference> RequiredReferences() const override;

  // The menu button's click handler: acts when the game's phase takes the toggle (a switch
  // to or from the settings cut off half-way would leave the settings panel over the
  // board). The program's Esc key goes through here as well.
  void ToggleMenuWrapper() override;
  // For the program when the window loses focus: opens the menu through ToggleMenuWrapper
  // when it is closed and still; nothing otherwise.
  void OpenMenuWrapper();
  // Open, opening or closing: while this holds, the board's animations, the countdown's
  // waits and the clock stand still, and only the menu brings them back. Whoever needs to
  // know whether the board is held asks here.
  bool HoldsBoard() const override;
  bool FinaleDone() const override { return finaleDone; }
  bool Toggling() const override { return menuToggles; }
  bool IsOpen() const override { return open; }
  bool IsLeaving() const override { return leaving; }
  GameModeManager* Modes() const override { return gameModeManager; }
  void LoadBestBefore() override;
  // The settings panel opens or closes.
  bool SettingsMoving() const override;
  // Opens the menu when closed, closes it when open.
  Routine ToggleMenu();
  Routine SlideToCenterAnimation();
  Routine SlideOffScreenAnimation();

  // The finale: analytics event, final score text, credit payout, HUD shrinking, score panel
  // shown. Runs once per game: answers false, doing nothing, when it has already run.
  bool EndGame() override;
  // The last step of an ending, after its finale: opens the menu over the final score, or
  // slides the score in when the menu is open already.
  Routine ShowFinalScore() override;

  // For the restart and main-menu buttons: true for the first press of either, false ever
  // after, so the game is left once; false too while the menu closes. Their routines run
  // on this script, so that nothing switching their panel off stops a leave half-way.
  bool BeginLeaving();
  // Before the game is left: lets an opening of the menu finish; then an ending under way
  // (the objective ran out, or the player gave up) whose finale still waits for the cascade
  // that the menu holds gets that cascade run out unseen, and reports, pays and shows the
  // final score as it would have. Nothing more for a game that is still running.
  Routine LetEndingFinish();
  void FireGameOverAnalyticsEvent();
  Routine SlideToCenterHighscore();

 private:
  // The tutorial's message waits for continue (and the board stays hidden under it).
  bool TutorialMessageShown() const;
  // ... or is opening.
  bool TutorialMessageUp() const;
  std::vector<SceneObject*> MovingObjects() const;
};

}  // namespace vantrel
