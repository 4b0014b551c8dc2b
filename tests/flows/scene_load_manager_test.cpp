/*
 * Tests the scene loader alone, with two tiny content scenes and recorded analytics and
 * advertisements in place of the real game. A test calls Start once, which builds the start scene
 * with the loader and its AdManager, then steps until currentScene or loading shows that the load
 * is over. From there it checks the active scene, the cameras, the reported events and how often
 * each scene was built.
 */
#include "shell/scene_load_manager.h"

#include <gtest/gtest.h>

#include "platform/engine/camera.h"
#include "platform/engine/harness.h"
#include "platform/services/analytics_recorder.h"
#include "platform/services/scripted_ad_client.h"
#include "process_state.h"
#include "shell/ad_manager.h"
#include "shell/root_object_finders.h"

namespace vantrel {
namespace {

// Two small content scenes with a camera each, beside a start scene holding the loader.
class SceneLoadManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ResetProcessState();
    for (const char* name : {"Game", "Other"}) {
      // The builder runs again for each load of its scene, so the count in built tells how many
      // instances were made.
      harness.Register(name, [this, name](Scene& scene) {
        scene.CreateObject(std::string(name) + " Camera")->AddComponent<Camera>();
        scene.CreateObject("Marker");
        ++built[name];
      });
    }
  }
  void Start(std::string firstScene, GameMode mode) {
    // The builder copies the scene name and mode and runs when the harness starts. It sets the
    // loader's fields before the first load reads them, and ties loader and AdManager to each
    // other, since each uses the other.
    harness.Register("Start", [=, this](Scene& scene) {
      SceneObject* object = scene.CreateObject("SceneLoadManager");
      object->SetTag("SceneLoadManager");
      loader = object->AddComponent<SceneLoadManager>();
      loader->firstScene = firstScene;
      loader->firstGameMode = mode;
      loader->analytics = &analytics;
      auto* adManager = scene.CreateObject("AdManager")->AddComponent<AdManager>();
      adManager->sceneLoadManager = loader;
      adManager->client = &ads;
      loader->adManager = adManager;
    });
    ASSERT_TRUE(harness.Start({"Start"}));
  }
  const SceneManager& scenes() { return harness.engine().scenes(); }

  // Made before the scenes and gone after them: their advertisements hold on to it.
  ScriptedAdClient ads;
  Harness harness;
  AnalyticsRecorder analytics;
  SceneLoadManager* loader = nullptr;
  std::map<std::string, int> built;
};

TEST_F(SceneLoadManagerTest, TheFirstLoadOpensTheNamedSceneAndReportsTheGame) {
  Start("Game", GameMode::LimitedTurns);
  EXPECT_EQ(harness.engine().targetFrameRate(), 60);
  EXPECT_FALSE(harness.engine().multiTouchEnabled());
  // Waiting for loading to clear would therefore end at once after a start; the tests wait on
  // currentScene for the first load and on loading for later ones.
  EXPECT_FALSE(loader->loading);  // the first load does not set it
  ASSERT_TRUE(harness.StepUntil([this] { return loader->currentScene == "Game"; }, 10));
  EXPECT_EQ(scenes().GetActiveScene()->name(), "Game");
  EXPECT_EQ(loader->currentGameMode, GameMode::LimitedTurns);
  EXPECT_TRUE(loader->gamePanelScales.empty());
  EXPECT_EQ(analytics.initializeCount, 1);
  ASSERT_EQ(analytics.events.size(), 1u);
  EXPECT_EQ(analytics.events[0],
            AnalyticsEvent(ProgressionEvent{ProgressionStatus::Start, "Game", "LimitedTurns",
                                            "Play", std::nullopt}));
}

TEST_F(SceneLoadManagerTest, ScriptsFindTheLoaderByItsTag) {
  // Before the start scene is loaded there is nothing to find, and the answer is null.
  EXPECT_EQ(SceneLoadManager::Find(scenes()), nullptr);
  Start("Game", GameMode::LimitedTurns);
  EXPECT_EQ(SceneLoadManager::Find(scenes()), loader);
  // The object keeps its name and component, so losing the tag alone is enough to hide the loader.
  loader->sceneObject().SetTag("Untagged");
  EXPECT_EQ(SceneLoadManager::Find(scenes()), nullptr);
}

TEST_F(SceneLoadManagerTest, AGameWithoutAModeIsReportedAndStillOpens) {
  Start("Game", GameMode::None);
  ASSERT_TRUE(harness.StepUntil([this] { return loader->currentScene == "Game"; }, 10));
  // The error takes the place of the start event: one event in total, not two.
  ASSERT_EQ(analytics.events.size(), 1u);
  EXPECT_EQ(analytics.events[0],
            AnalyticsEvent(ErrorEvent{ErrorSeverity::Error, "Unavailable game mode requested."}));
}

TEST_F(SceneLoadManagerTest, AReloadReplacesTheOldInstanceAndSwitchesCameras) {
  Start("Game", GameMode::TimeAttack);
  ASSERT_TRUE(harness.StepUntil([this] { return loader->currentScene == "Game"; }, 10));
  Scene* old = scenes().GetActiveScene();
  // An empty scene name searches all loaded scenes. The pointer is taken before the reload because
  // afterwards two cameras share this name for a while.
  SceneObject* oldCamera = Util::FindRootObjectByName(scenes(), "Game Camera", "");
  loader->ReloadScene();
  EXPECT_TRUE(loader->loading);
  loader->WrapLoadScene("Other", GameMode::None);  // dropped: a load is under way
  ASSERT_TRUE(harness.StepUntil([this] { return !loader->loading; }, 10));
  EXPECT_NE(scenes().GetActiveScene(), old);
  EXPECT_EQ(scenes().GetActiveScene()->name(), "Game");
  // Read before another step, while the old instance is still loaded: its camera is switched off
  // at the switch, and the scene goes in the following frame.
  EXPECT_FALSE(oldCamera->activeSelf());
  EXPECT_TRUE(Util::FindRootObjectByName(scenes(), "Game Camera", "")->activeSelf());
  harness.Step();
  EXPECT_EQ(scenes().sceneCount(), 2);
  EXPECT_EQ(built["Game"], 2);
  // Zero builds prove that the second request was dropped and not queued for later.
  EXPECT_EQ(built["Other"], 0);
  // ReloadScene takes no mode, so it has to carry the current one over.
  EXPECT_EQ(loader->currentGameMode, GameMode::TimeAttack);
}

TEST_F(SceneLoadManagerTest, AnEmptyFirstSceneLoadsNothing) {
  Start("", GameMode::TimeAttack);
  harness.Step(3);
  // Only the start scene is there.
  EXPECT_EQ(scenes().sceneCount(), 1);
  EXPECT_EQ(loader->currentScene, "");
}

TEST_F(SceneLoadManagerTest, AnUnknownSceneEndsTheLoadWithoutSwitching) {
  Start("Game", GameMode::TimeAttack);
  ASSERT_TRUE(harness.StepUntil([this] { return loader->currentScene == "Game"; }, 10));
  loader->WrapLoadScene("Nowhere", GameMode::TimeAttack);
  // loading must clear even when the load fails, or later requests would be dropped as well. The
  // current scene and its camera stay in use.
  ASSERT_TRUE(harness.StepUntil([this] { return !loader->loading; }, 10));
  EXPECT_EQ(loader->currentScene, "Game");
  EXPECT_EQ(scenes().GetActiveScene()->name(), "Game");
  EXPECT_TRUE(Util::FindRootObjectByName(scenes(), "Game Camera", "")->activeSelf());
}

TEST_F(SceneLoadManagerTest, TheBannerViewportFitsTheCamerasAndFollowsThemToTheNextScene) {
  Start("Game", GameMode::TimeAttack);
  ASSERT_TRUE(harness.StepUntil([this] { return loader->currentScene == "Game"; }, 10));
  // Looks the camera up afresh at each call, since a reload replaces the object.
  const auto camera = [this] {
    return Util::FindRootObjectByName(scenes(), "Game Camera", "")->GetComponent<Camera>();
  };
  const Rect full{0.0f, 0.0f, 1080.0f, 1920.0f};
  EXPECT_FALSE(loader->viewportBanner);
  EXPECT_EQ(camera()->pixelRect(), full);  // the first load's check leaves the full screen

  ads.bannerHeight = 150.0f;
  loader->ChangeViewportFitBanner();
  EXPECT_TRUE(loader->viewportBanner);
  // The banner's 150 comes off the height: 1920 - 150 = 1770, with the origin unchanged.
  EXPECT_EQ(camera()->pixelRect(), (Rect{0.0f, 0.0f, 1080.0f, 1770.0f}));
  ads.bannerHeight = 300.0f;
  loader->ChangeViewportFitBanner();  // already fitted: nothing changes
  // A new fit would give 1920 - 300 = 1620. While viewportBanner is set, the call returns the same
  // 1770.
  EXPECT_EQ(camera()->pixelRect(), (Rect{0.0f, 0.0f, 1080.0f, 1770.0f}));

  // A restart: the new instance's camera is fitted below the banner too.
  loader->ReloadScene();
  ASSERT_TRUE(harness.StepUntil([this] { return !loader->loading; }, 10));
  EXPECT_TRUE(loader->viewportBanner);
  // The reload measures the banner again, so the new camera gets 1920 - 300 = 1620, not the old
  // 1770.
  EXPECT_EQ(camera()->pixelRect(), (Rect{0.0f, 0.0f, 1080.0f, 1620.0f}));

  loader->ChangeViewportDefault();
  EXPECT_FALSE(loader->viewportBanner);
  EXPECT_EQ(camera()->pixelRect(), full);
  loader->ReloadScene();
  ASSERT_TRUE(harness.StepUntil([this] { return !loader->loading; }, 10));
  // The banner height is still 300, yet the new camera keeps the full screen: a reload follows the
  // flag, not the banner.
  EXPECT_FALSE(loader->viewportBanner);
  EXPECT_EQ(camera()->pixelRect(), full);
}

TEST_F(SceneLoadManagerTest, TheFindersSearchRootsByExactOrContainedName) {
  Start("Game", GameMode::TimeAttack);
  ASSERT_TRUE(harness.StepUntil([this] { return loader->currentScene == "Game"; }, 10));
  const SceneManager& s = scenes();
  EXPECT_EQ(Util::FindRootObjectByName(s, "Marker", "Game"),
            Util::FindRootObjectByName(s, "Marker", ""));
  // The singular finder wants the whole name; part of it finds nothing.
  EXPECT_EQ(Util::FindRootObjectByName(s, "Mark", ""), nullptr);
  EXPECT_EQ(Util::FindRootObjectByName(s, "Marker", "Start"), nullptr);
  EXPECT_EQ(Util::FindRootObjectByName(s, "Marker", "Nowhere"), nullptr);
  // Index 0 is the start scene and 1 the game; an index beyond the loaded scenes, such as 7, gives
  // null.
  EXPECT_NE(Util::FindRootObjectByName_SceneIndex(s, "SceneLoadManager", 0), nullptr);
  EXPECT_EQ(Util::FindRootObjectByName_SceneIndex(s, "Marker", 0), nullptr);
  EXPECT_EQ(Util::FindRootObjectByName_SceneIndex(s, "Marker", 7), nullptr);
  EXPECT_EQ(Util::FindRootObjectsByName_SceneIndex(s, "a", 1).size(),
            2u);  // "Game Camera", "Marker"
  // The plural finders accept a part of the name, so "Camera" matches "Game Camera", and they
  // return an empty list when nothing fits.
  EXPECT_EQ(Util::FindRootObjectsByName(s, "Camera", "Game").size(), 1u);
  EXPECT_TRUE(Util::FindRootObjectsByName(s, "Camera", "Start").empty());
}

}  // namespace
}  // namespace vantrel
