#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/script.h"
#include "platform/engine/vector.h"
#include "platform/routines/routine.h"
#include "rules/game_mode.h"

namespace vantrel {

class AnalyticsClient;
class AudioManager;
class GameServicesClient;
class SceneManager;

// The scene loader of the start scene (tag "SceneLoadManager"). Every change of content
// scene goes through it: the new scene is loaded beside the old one, the cameras and the
// active scene switch over, and the old scene is unloaded. It records the mode the new
// scene is to run and hands the HUD scales from one game scene to the next.
//
// It also fits the cameras below the advertising banner while one is shown. Advertising has
// no place here yet; the load skips its steps.
class SceneLoadManager : public Script {
 public:
  static constexpr int TWEEN_CAPACITY = 500;
  static constexpr int SEQUENCE_CAPACITY = 50;
  static constexpr int TARGET_FRAME_RATE = 60;
  static constexpr int HUD_SCALE_COUNT = 6;
  static constexpr const char* TAG = "SceneLoadManager";

  // The music of the run (scene data); the load stops the track of the scene it leaves.
  AudioManager* audioManager = nullptr;
  // The content scene shown now; empty until the first load has finished.
  std::string currentScene;
  // The mode requested with the latest load.
  GameMode currentGameMode = GameMode::None;
  // Scales handed to the HUD elements of the next scene; empty until the first load away
  // from a content scene.
  std::vector<Vector3> gamePanelScales;
  // A load requested through WrapLoadScene or ReloadScene is under way.
  bool loading = false;
  // The cameras are fitted to leave room for the banner.
  bool viewportBanner = false;
  // The banner's height in screen pixels (scene data; the advertising tells it). Without it
  // the banner takes no room.
  std::function<float()> bannerHeight;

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

  // Both are dropped while a load is under way.
  void WrapLoadScene(std::string sceneName, GameMode gameMode);
  // The active content scene again, with the same mode.
  void ReloadScene();
  Routine LoadScene(std::string sceneName, GameMode gameMode);

  // The banner's room for the cameras of the newest scene; each does nothing when that
  // viewport is already in force. CheckViewport applies the current one to a new scene.
  void ChangeViewportFitBanner();
  void ChangeViewportDefault();
  void CheckViewport();

  void UpdateGamePanelScales();
  // Stops the current track of the scene being left, if it has one.
  void StopAudioInCurrentScene();
  void DeactivateCamerasInCurrentScene();
  void ActivateCamerasInLastScene();

  // The analytics name of a game mode ("TimeAttack"), empty for None.
  static const char* ModeName(GameMode mode);
  // The loader of the loaded scenes, found by its tag; nullptr when there is none.
  static SceneLoadManager* Find(const SceneManager& scenes);
};

}  // namespace vantrel
