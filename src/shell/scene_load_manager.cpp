/*
 * Carries out scene changes in one coroutine, LoadScene(), and keeps the newest scene fitted to
 * the window and the banner. Requests pass through the `loading` flag, so that one change runs at
 * a time. During a change both scenes are loaded: `currentScene` still names the one being left,
 * and the new one is reached by the last index. Scene changes, banner switches and the check on
 * each frame all lead to ApplyLayout(), which works out the frame and records what it was fitted
 * to.
 */
#include "shell/scene_load_manager.h"

#include <cmath>
#include <optional>
#include <utility>

#include "board/audio_manager.h"
#include "board/game_panel_controller.h"
#include "economy/ad_remove.h"
#include "persistence/play_services_manager.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/screen.h"
#include "platform/log/log.h"
#include "platform/services/analytics_client.h"
#include "platform/services/game_services_client.h"
#include "shell/ad_manager.h"
#include "shell/root_object_finders.h"
#include "shell/scene_layout.h"

namespace vantrel {
namespace {

// A sign-in that never answers must not hold a scene change for ever.
constexpr double kSignInWaitLimit = 10.0;

}  // namespace

// Gives nullptr both when no object bears the tag and when the tagged object lacks the component.
SceneLoadManager* SceneLoadManager::Find(const SceneManager& scenes) {
  SceneObject* loader = scenes.FindWithTag(kTag);
  return loader != nullptr ? loader->GetComponent<SceneLoadManager>() : nullptr;
}

const char* SceneLoadManager::ModeName(GameMode mode) {
  switch (mode) {
    case GameMode::TimeAttack:
      return "TimeAttack";
    case GameMode::LimitedTurns:
      return "LimitedTurns";
    case GameMode::Tutorial:
      return "Tutorial";
    case GameMode::None:
      break;
  }
  return "";
}

void SceneLoadManager::OnCreate() {
  engine().tweens().SetCapacity(kTweenCapacity, kSequenceCapacity);
  engine().SetMultiTouchEnabled(false);
  engine().SetTargetFrameRate(kTargetFrameRate);
  const SceneManager& scenes = engine().scenes();
  // With fewer than two scenes there is no content scene yet, so the first is loaded here.
  // Otherwise one is already up, and taking its name makes the next load treat it as the scene to
  // leave.
  if (scenes.sceneCount() < 2) {
    // The first load does not set `loading`; a start scene that names nothing loads nothing.
    if (!firstScene.empty()) StartRoutine(LoadScene(firstScene, firstGameMode));
  } else if (const Scene* active = scenes.GetActiveScene()) {
    currentScene = active->name();
  }
}

void SceneLoadManager::OnFirstFrame() {
  if (analytics != nullptr) analytics->Initialize();
}

void SceneLoadManager::OnFrame() {
  if (gameServices != nullptr) gameServices->Pump();
  KeepLayout();
}

// Answers from the game services are delivered by Pump() in OnFrame(), so frames are wanted while
// any is pending.
bool SceneLoadManager::WantsFrames() const {
  return gameServices != nullptr && gameServices->HasPendingAnswers();
}

void SceneLoadManager::WrapLoadScene(std::string sceneName, GameMode gameMode, bool startedByAd) {
  if (loading) return;
  // Set before the routine starts, so that a further request is dropped at once. LoadScene()
  // clears it on success and on failure.
  loading = true;
  StartRoutine(LoadScene(std::move(sceneName), gameMode, startedByAd));
}

void SceneLoadManager::ReloadScene() {
  if (loading) return;
  const Scene* active = engine().scenes().GetActiveScene();
  if (active == nullptr) return;
  loading = true;
  // The name is passed by value and lives in the coroutine's frame, so it outlasts the scene it
  // came from, which this load unloads.
  StartRoutine(LoadScene(active->name(), currentGameMode));
}

Routine SceneLoadManager::LoadScene(std::string sceneName, GameMode gameMode, bool startedByAd) {
  // An empty name means that no content scene has been entered yet: there is nothing to clean up,
  // no advertisement is shown, and the services are started at the end.
  const bool firstLoad = currentScene.empty();
  SceneManager& scenes = engine().scenes();
  currentGameMode = gameMode;
  // Must run before the load, while the scene being left is still the last one; afterwards the
  // last index would lead to the new scene's HUD.
  UpdateGamePanelScales();

  // The interstitial shows before the new scene is made: on this desktop the game runs on
  // behind it (nothing pauses the program while it shows), and a new game's countdown and clock
  // must not run where the player cannot see them. Ad removal bought since it loaded keeps it away
  // too.
  Interstitial* interstitial = adManager != nullptr ? adManager->interstitial.get() : nullptr;
  if (!firstLoad && !startedByAd && interstitial != nullptr && interstitial->IsLoaded() &&
      !AdRemove::Get()) {
    engine().drawPass().ClearColorBufferNow({0, 0, 0, 255});
    interstitial->Show();
    const double closeDeadline = engine().time() + kInterstitialWaitLimit;
    while (interstitial->IsShown() && engine().time() < closeDeadline) {
      co_await Wait::NextFrame();
    }
    // Still shown here means that the wait ended by its deadline and not by a close.
    if (interstitial->IsShown()) {
      LogWarning("The interstitial advertisement never reported closing; the scene change goes on");
      adManager->AbandonInterstitial();
    }
  }

  const auto operation = scenes.LoadSceneAsync(sceneName);
  // The limit bounds only the sign-in, never the load. Starting at time 50, a load done at 52 with
  // a sign-in still open goes on at 60; a load that takes until 63 is waited for.
  const double signInDeadline = engine().time() + kSignInWaitLimit;
  while (!operation->isDone ||
         (PlayServicesManager::isSigningIn && engine().time() < signInDeadline)) {
    co_await Wait::NextFrame();
  }
  // On failure the old scene stays loaded, active and named by `currentScene`, so another change
  // can be asked for.
  if (!operation->error.empty() || operation->scene == nullptr) {
    LogError("The scene " + sceneName + " could not be loaded: " + operation->error);
    loading = false;
    co_return;
  }

  if (audioManager != nullptr) audioManager->pausedBGM = false;
  // Skipped on a first load, where `currentScene` is empty: the root finder takes an empty name
  // for the active scene.
  if (!firstLoad) {
    DeactivateCamerasInCurrentScene();
    StopAudioInCurrentScene();
  }
  // The new scene becomes active before the old one is unloaded, so the active scene is not the
  // one going away.
  scenes.SetActiveScene(scenes.GetSceneAt(scenes.sceneCount() - 1));
  // With a restart both instances bear the same name; the earliest one is the one left.
  if (!firstLoad) scenes.UnloadSceneAsync(currentScene);
  ActivateCamerasInLastScene();
  const bool adsOn = adManager != nullptr && adManager->banner != nullptr && !AdRemove::Get();
  const bool game = sceneName == "Game";
  // Decided before CheckViewport(), which reads it through HoldsBannerStrip(), so that the game's
  // first layout already leaves room for the banner.
  holdStrip_ =
      game && adsOn && adManager->banner->loadedInRun && !adManager->banner->lastLoadFailed;
  gameWithoutStrip_ = game && !holdStrip_;
  CheckViewport();
  if (firstLoad) {
    PlayServicesManager::Init();
    if (adManager != nullptr) adManager->InitAds();
  }

  // Reached only when the scene is in, so a failed load reports no start. A game asked for without
  // a playable mode is reported as an error but still runs.
  if (sceneName == "Game" && analytics != nullptr) {
    if (gameMode == GameMode::TimeAttack || gameMode == GameMode::LimitedTurns ||
        gameMode == GameMode::Tutorial) {
      analytics->Send(ProgressionEvent{ProgressionStatus::Start, "Game", ModeName(gameMode), "Play",
                                       std::nullopt});
    } else {
      analytics->Send(ErrorEvent{ErrorSeverity::Error, "Unavailable game mode requested."});
    }
  }
  // Comes last, because `sceneName` is tested above and `currentScene` has to name the old scene
  // until its cleanup is done.
  currentScene = std::move(sceneName);
  loading = false;
}

namespace {

// Unset: the whole screen, whatever size the window takes later.
void SetLastSceneCameraRects(const SceneManager& scenes, const std::optional<Rect>& rect) {
  // The finder matches part of a name, so this covers several cameras; a match without a Camera
  // component is passed over.
  for (SceneObject* object :
       Util::FindRootObjectsByName_SceneIndex(scenes, "Camera", scenes.sceneCount() - 1)) {
    auto* camera = object->GetComponent<Camera>();
    if (camera == nullptr) continue;
    if (rect) {
      camera->SetPixelRect(*rect);
    } else {
      camera->ResetPixelRect();
    }
  }
}

}  // namespace

float SceneLoadManager::BannerHeight() const {
  return adManager != nullptr && adManager->banner != nullptr ? adManager->banner->GetHeight()
                                                              : 0.0f;
}

void SceneLoadManager::ApplyLayout() {
  Screen& screen = engine().screen();
  const OutputSize window = screen.output();
  const bool belowBanner = viewportBanner || HoldsBannerStrip();
  const float strip = belowBanner ? BannerHeight() : 0.0f;
  // The shape is chosen from the space left under the strip: a window of 1000 by 800 with a strip
  // of 50 is judged as 1000 by 750.
  layoutShape = NextLayoutShape(layoutShape, static_cast<float>(window.width),
                                static_cast<float>(window.height) - strip);
  screen.SetWholeWindow(layoutShape == LayoutShape::Landscape);
  // The strip's height follows the screen's scale, which the shape may just have changed.
  const float banner = belowBanner ? BannerHeight() : 0.0f;
  // Below a banner the play area is cut from a rounded screen size: a height of 800.4 and a banner
  // of 50 leave 750. Without a banner the exact size is used.
  const float width = std::round(screen.width());
  const float height = std::round(screen.height());
  LayoutFrame frame;
  frame.shape = layoutShape;
  frame.playArea = belowBanner ? Rect{0.0f, 0.0f, width, height - banner}
                               : Rect{0.0f, 0.0f, screen.width(), screen.height()};
  // Left unset without a banner, which resets the cameras to the whole screen in a scene that has
  // no layout rule.
  if (belowBanner) frame.cameraRect = frame.playArea;
  const SceneManager& scenes = engine().scenes();
  if (SceneLayout* layout = SceneLayout::InNewestScene(scenes)) {
    layout->Arrange(frame);
  } else {
    SetLastSceneCameraRects(scenes, frame.cameraRect);
  }
  fittedWindow_ = window;
  fittedBanner_ = BannerHeight();
  fittedBelowBanner_ = belowBanner;
}

// Ad removal is asked for each time, so a purchase during the game gives the strip up at the next
// layout.
bool SceneLoadManager::HoldsBannerStrip() const { return holdStrip_ && !AdRemove::Get(); }

void SceneLoadManager::ChangeViewportFitBanner() {
  // Repeated calls cost no new layout; only a real switch applies one.
  if (viewportBanner) return;
  viewportBanner = true;
  ApplyLayout();
}

void SceneLoadManager::ChangeViewportDefault() {
  if (!viewportBanner) return;
  viewportBanner = false;
  ApplyLayout();
}

void SceneLoadManager::CheckViewport() { ApplyLayout(); }

void SceneLoadManager::KeepLayout() {
  const OutputSize window = engine().screen().output();
  if (window.width == fittedWindow_.width && window.height == fittedWindow_.height &&
      fittedBelowBanner_ == viewportBanner &&
      (!viewportBanner || fittedBanner_ == BannerHeight())) {
    return;
  }
  ApplyLayout();
}

// Fills the list from which new HUD elements take their first scale. Coming from the menu they
// start at zero and can grow in; coming from a game they go on from the old HUD's scales. After
// any other scene the list stays as it was.
void SceneLoadManager::UpdateGamePanelScales() {
  if (currentScene == "Menu") {
    gamePanelScales.assign(kHudScaleCount, Vector3{0.0f, 0.0f, 0.0f});
  } else if (currentScene == "Game") {
    const SceneManager& scenes = engine().scenes();
    SceneObject* hud =
        Util::FindRootObjectByName_SceneIndex(scenes, "HUDCanvas", scenes.sceneCount() - 1);
    const auto* panel = hud != nullptr ? HudGamePanel(*hud) : nullptr;
    if (panel != nullptr) {
      gamePanelScales = panel->GetObjectScales();
    } else {
      LogWarning("The game scene has no HUD group to hand its scales over");
    }
  }
}

void SceneLoadManager::StopAudioInCurrentScene() {
  if (audioManager == nullptr) return;
  if (!audioManager->IsPlayingBGM() && !audioManager->pausedBGM) return;
  // A scene whose first track has not started yet (position -1) has nothing to stop.
  if (const Sound* track = audioManager->CurrentTrack(currentScene);
      track != nullptr && track->source != nullptr) {
    track->source->Stop();
  }
}

void SceneLoadManager::DeactivateCamerasInCurrentScene() {
  // In a restart both scenes share a name, and the finder takes the earliest, which is the one
  // being left.
  for (SceneObject* camera :
       Util::FindRootObjectsByName(engine().scenes(), "Camera", currentScene)) {
    camera->SetActive(false);
  }
}

// Called after the old scene's cameras are switched off. The new scene stays at the last index
// whether or not the unloading has finished.
void SceneLoadManager::ActivateCamerasInLastScene() {
  const SceneManager& scenes = engine().scenes();
  for (SceneObject* camera :
       Util::FindRootObjectsByName_SceneIndex(scenes, "Camera", scenes.sceneCount() - 1)) {
    camera->SetActive(true);
  }
}

}  // namespace vantrel
