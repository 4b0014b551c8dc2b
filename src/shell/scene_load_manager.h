#pragma once

#include <string>
#include <vector>

#include "modes/mode_request.h"
#include "platform/engine/script.h"
#include "platform/engine/vector.h"
#include "platform/media/render_backend.h"
#include "platform/routines/routine.h"
#include "rules/game_mode.h"
#include "shell/layout_shape.h"

namespace vantrel {

class AnalyticsClient;
class AdManager;
class AudioManager;
class GameServicesClient;
class SceneManager;

// The scene loader of the start scene (tag "SceneLoadManager"). Every change of content
// scene goes through it: the new scene is loaded beside the old one, the cameras and the
// active scene switch over, and the old scene is unloaded. It records the mode the new
// scene is to run and hands the HUD scales from one game scene to the next. Between two
// content scenes it shows a loaded interstitial advertisement over a black screen, and while
// the banner advertisement shows, the cameras render below it.
class SceneLoadManager : public Script, public ModeRequest {
 public:
  static constexpr int kTweenCapacity = 500;
  static constexpr int kSequenceCapacity = 50;
  static constexpr int kTargetFrameRate = 60;
  static constexpr int kHudScaleCount = 6;
  // Game seconds a scene change waits for an interstitial that never reports closing.
  static constexpr double kInterstitialWaitLimit = 30.0;

  // The music of the run (scene data); the load stops the track of the scene it leaves.
  AudioManager* audioManager = nullptr;
  // The advertising of the run (scene data); the first load initialises it.
  AdManager* adManager = nullptr;
  // The content scene shown now; empty until the first load has finished.
  std::string currentScene;
  // The mode requested with the latest load.
  GameMode currentGameMode = GameMode::None;
  GameMode RequestedMode() const override { return currentGameMode; }
  // Scales handed to the HUD elements of the next scene; empty until the first load away
  // from a content scene.
  std::vector<Vector3> gamePanelScales;
  // A load requested through WrapLoadScene or ReloadScene is under way.
  bool loading = false;
  // The cameras are fitted below the banner.
  bool viewportBanner = false;
  // The shape the scenes are laid out in now.
  LayoutShape layoutShape = LayoutShape::Portrait;

  // What the first load opens (scene data): the main menu, or a game of the mode chosen on
  // the command line. Empty: nothing is loaded at creation.
  std::string firstScene;
  GameMode firstGameMode = GameMode::None;
  // Receives the progression start of every game (none is sent without one).
  AnalyticsClient* analytics = nullptr;
  // The online client whose answers are delivered here once per frame, for the whole run.
  GameServicesClient* gameServices = nullptr;

  // Tween room, single touch, 60 frames per second, then the first load unless a content
  // scene is already open.
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  // Only while the online client has answers to deliver.
  bool WantsFrames() const override;

  // Both are dropped while a load is under way. A scene change that a press on an
  // advertisement started shows no interstitial: no advertisement right after another.
  void WrapLoadScene(std::string sceneName, GameMode gameMode, bool startedByAd = false);
  // The active content scene again, with the same mode.
  void ReloadScene();
  Routine LoadScene(std::string sceneName, GameMode gameMode, bool startedByAd = false);

  // The cameras of the newest scene below the banner, or on the whole screen; each does
  // nothing when that is the mode already.
  void ChangeViewportFitBanner();
  void ChangeViewportDefault();
  // Gives the newest scene's cameras the mode in force.
  void CheckViewport();
  // A game keeps its board where it first stood: one entered while advertisements are on and
  // a banner has loaded in this run holds the banner's strip from its first frame, shown or
  // not, until the scene changes; one entered otherwise has no strip, and a banner that
  // loads meanwhile waits for the next scene change to show. Ad removal frees the strip.
  bool HoldsBannerStrip() const;
  bool BannerMayShow() const { return !gameWithoutStrip_; }
  // The layout is a rule, not a rectangle: after a resize, a switch to or from fullscreen, a
  // move to another display or a change of the banner's strip, the shape is chosen again and
  // the newest scene is laid out anew for the new screen.
  void KeepLayout();

  void UpdateGamePanelScales();
  // Stops the current track of the scene being left, if it has one.
  void StopAudioInCurrentScene();
  void DeactivateCamerasInCurrentScene();
  void ActivateCamerasInLastScene();

  // The analytics name of a game mode ("TimeAttack"), empty for None.
  static const char* ModeName(GameMode mode);
  // The loader of the loaded scenes, found by its tag; nullptr when there is none.
  static SceneLoadManager* Find(const SceneManager& scenes);

 private:
  // Chooses the shape for the window and lays the newest scene out in it.
  void ApplyLayout();
  float BannerHeight() const;

  // The window, the banner's strip and the fit that the newest scene was last laid out for.
  OutputSize fittedWindow_{};
  float fittedBanner_ = 0.0f;
  bool fittedBelowBanner_ = false;
  // Set on entering a scene (see HoldsBannerStrip).
  bool holdStrip_ = false;
  bool gameWithoutStrip_ = false;
};

}  // namespace vantrel
