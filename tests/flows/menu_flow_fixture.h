#pragma once

#include <functional>
#include <string>
#include <utility>

#include "board/audio_manager.h"
#include "flow_fixture.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"

namespace vantrel::testing {

// The whole run from the start scene: the main menu, the games it opens, and the ways back.
class SceneFlowTest : public FlowTest {
 protected:
  SceneFlowTest() = default;
  explicit SceneFlowTest(RenderBackend& backend) : FlowTest(backend) {}

  // Builds the start scene without a mode: the loader opens the main menu, which is left to
  // grow in when `waitForMenu` is false.
  void OpenMenu(std::function<void(const MenuStorePlace&)> addStore = {}, bool waitForMenu = true) {
    GameScenesSetup setup;
    setup.addStore = std::move(addStore);
    setup.boardSeed = 3;
    setup.analytics = &analytics;
    setup.gameServices = &services;
    setup.preferences = preferences.get();
    setup.ads = &ads;
    RegisterGameScenes(harness.engine().scenes(), setup);
    ASSERT_TRUE(harness.Start({kStartSceneName}));
    if (waitForMenu) StepUntilMenuWaits();
  }

  std::string ActiveScene() const { return harness.engine().scenes().GetActiveScene()->name(); }
  int SceneCount() const { return harness.engine().scenes().sceneCount(); }

  // The menu has grown and takes clicks.
  bool MenuWaits() const {
    const SceneObject* panel = harness.Find("MainMenuPanel");
    return !Loader().loading && Loader().currentScene == "Menu" && panel != nullptr &&
           panel->transform().localScale().x > 0.999f;
  }
  void StepUntilMenuWaits() {
    ASSERT_TRUE(harness.StepUntil([this] { return MenuWaits(); }, 600));
  }

  // Clicks a mode button and waits for its game to take drags.
  void StartGame(const char* button) {
    ASSERT_TRUE(harness.ClickButton(button));
    ASSERT_TRUE(harness.StepUntil([this] { return Game().has_value(); }, 300));
    StepUntilBoardWaits();
  }

  void OpenInGameMenu() {
    ASSERT_TRUE(harness.ClickButton("MenuBtn"));
    ASSERT_TRUE(harness.StepUntil([this] { return Menu().open && !Menu().menuToggles; }, 120));
  }

  Vector3 HudScale(const char* name) const { return harness.Find(name)->transform().localScale(); }

  static WindowEvent EscapeKey() {
    WindowEvent key;
    key.type = WindowEvent::Type::KeyDown;
    key.key = Key::Escape;
    return key;
  }

  AudioManager& Audio() const {
    return *harness.engine().scenes().FindWithTag("AudioManager")->GetComponent<AudioManager>();
  }

  int ProgressionStarts() const {
    int starts = 0;
    for (const auto& e : Events<ProgressionEvent>()) starts += e.status == ProgressionStatus::Start;
    return starts;
  }
};

}  // namespace vantrel::testing
