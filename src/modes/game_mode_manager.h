#pragma once

#include "board/mode_link.h"
#include "board/tile_border.h"
#include "platform/engine/button.h"
#include "platform/engine/script.h"
#include "platform/routines/routine.h"
#include "platform/routines/tween.h"
#include "rules/game_mode.h"

namespace vantrel {

class BoardController;
class EndGameBtn;
class SceneObject;
class ObjectiveTracker;
class TextLabel;
class TutorialNextBtn;

// The mode controller of a game scene. On creation it takes the mode chosen in the main menu
// from the scene loader (tag "SceneLoadManager"), publishes it process-wide as
// GameModeManager::mode (held in the rules-level base so the rules can read it too) and
// enables the tracker of that mode, found on its child 1. In the Tutorial it also sets up
// each section and opens and closes its message.
class GameModeManager : public Script, public GameModeManagerState, public ModeLink {
 public:
  // Seconds the tutorial's message panel takes to open or close.
  static constexpr double kTutorialPanelDuration = 0.3;

  // The enabled tracker; the one set in the scene when the mode is None.
  ObjectiveTracker* tracker = nullptr;
  // The tutorial's message panel, its text and its continue button (scene).
  SceneObject* TutorialPanel = nullptr;
  TextLabel* TutorialTxt = nullptr;
  TutorialNextBtn* tutorialNextBtn = nullptr;
  // The open height of the panel for the current section, and its running animation.
  float heightTutorial = 0.0f;
  TweenHandle scaleTutorial;
  // The current section's message has been set up and waits for the player to continue.
  bool tutorialShown = false;
  // A message is being opened.
  bool tutorialOpens = false;
  // The border that shows where to act in the tutorial, and the plain one (scene).
  TileBorder greenBorder;
  TileBorder normalBorder;
  // The power-up count labels (scene).
  TextLabel* BombLeftTxt = nullptr;
  TextLabel* OTLeftTxt = nullptr;
  TextLabel* RegenLeftTxt = nullptr;
  TextLabel* WMLeftTxt = nullptr;
  EndGameBtn* endGameBtn = nullptr;
  // Set when the player gives the game up or leaves it.
  bool playerGaveUp = false;
  BoardController* boardController = nullptr;

  void OnCreate() override;
  std::vector<RequiredReference> RequiredReferences() const override;
  // Picks and enables the tracker of GameModeManager::mode.
  void UpdateSceneForMode();
  // The object that carries the three trackers and the objective label they write: the
  // controller's second child. Nothing when the scene left it out.
  SceneObject* TrackersObject() const;
  // Pauses (true) or resumes (false) the Time Attack clock; nothing in other modes or once
  // the time is up.
  void TimerPauseSafe(bool enabled) override;
  // Opens (true; setting the current section up first unless that is done) or closes
  // (false) the tutorial's message. Nothing outside the Tutorial. A closed panel stays
  // active: the caller deactivates it.
  Routine ShowTutorialMessage(bool enable);
  // The section the tutorial stands at; 0 outside the Tutorial.
  int TutorialSection() const override;
  TrackerEvents* Tracker() const override;
  bool TrackerReportsGameOver() const override;
  bool TutorialMessageUp() const override { return tutorialShown || tutorialOpens; }
  const TileBorder& NormalBorder() const override { return normalBorder; }

 private:
  void SetUpSection(int section);
  void Highlight(std::initializer_list<std::pair<int, int>> cells) const;
  void SetTutorialCount(const char* key, int count, TextLabel* label) const;
  void ScaleMessageContent(float scale) const;
  void AnimatePanelHeight(float from, float to);

  ClickEvent::ListenerId endTutorialListener_ = 0;
};

}  // namespace vantrel
