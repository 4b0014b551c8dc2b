#include "board/audio_manager.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "scenes/game_scenes.h"
#include "scenes/sound_table.h"
#include "shell/ad_manager.h"
#include "shell/button_focus.h"
#include "shell/scene_load_manager.h"

namespace vantrel {

void BuildStartScene(Scene& scene, const GameScenesSetup& setup) {
  SceneObject* audioObject = scene.CreateObject("AudioManager");
  audioObject->SetTag("AudioManager");
  auto* audio = audioObject->AddComponent<AudioManager>();
  audio->sounds = MakeSoundTable(setup.musicFolder);
  audio->preferences = setup.preferences;

  SceneObject* loaderObject = scene.CreateObject("SceneLoadManager");
  loaderObject->SetTag(SceneLoadManager::kTag);
  auto* loader = loaderObject->AddComponent<SceneLoadManager>();
  loader->audioManager = audio;
  loader->firstScene = setup.firstGameMode == GameMode::None ? kMenuSceneName : kGameSceneName;
  loader->firstGameMode = setup.firstGameMode;
  loader->analytics = setup.analytics;
  loader->gameServices = setup.gameServices;

  // Lives as long as the start scene, so the keyboard reaches the buttons of every scene.
  SceneObject* focusObject = scene.CreateObject("ButtonFocus");
  focusObject->SetTag(ButtonFocus::kTag);
  auto* focus = focusObject->AddComponent<ButtonFocus>();
  // Resume in a running game's menu, Restart on the end card: never a way out of the game.
  focus->firstFocusNames = {"ResumeBtn", "RestartBtn"};
  // The banner leaves a game: it is reached from the main menu only.
  focus->outOfGameNames = {"BannerAd"};
  // The advertising coordinator, which the loader asks for interstitials and the banner's
  // height.
  if (setup.ads != nullptr) {
    SceneObject* adObject = scene.CreateObject("AdManager");
    auto* ads = adObject->AddComponent<AdManager>();
    ads->sceneLoadManager = loader;
    ads->client = setup.ads;
    ads->units = setup.adUnits;
    loader->adManager = ads;
  }
}

}  // namespace vantrel
