/*
 * Exercises loading and unloading of scenes through a harness that advances one frame per
 * h.Step(). SetUp registers builder functions by name and starts with Start loaded, so Game lands
 * at index 1. Requests return an operation at once; a valid one is carried out by the following
 * step, while one that cannot be met is already done and carries an error. The scene list, active
 * scene and running routines are then checked against what was asked.
 */
#include <gtest/gtest.h>

#include "platform/engine/scene_object.h"
#include "test_support.h"

namespace vantrel {
namespace {

class SceneManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.Register("Start", [](Scene& scene) { scene.CreateObject("Loader"); });
    h.Register("Game", [this](Scene& scene) {
      scene.CreateObject("GameCamera");
      scene.CreateObject("HUDCanvas")->AddComponent<testing::RecordingScript>(log);
    });
    ASSERT_TRUE(h.Start({"Start"}));
  }
  SceneManager& scenes() { return h.engine().scenes(); }

  // Declared before h and so destroyed after it, because the scripts created in h's scenes keep a
  // reference to this log.
  testing::Log log;
  Harness h;
};

TEST_F(SceneManagerTest, AsyncLoadIsReadyOnALaterFrameAndListedByLoadIndex) {
  auto op = scenes().LoadSceneAsync("Game");
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(scenes().sceneCount(), 1);
  h.Step();
  ASSERT_TRUE(op->isDone);
  EXPECT_TRUE(op->error.empty());
  ASSERT_EQ(scenes().sceneCount(), 2);
  EXPECT_EQ(scenes().GetSceneAt(1), op->scene);
  EXPECT_EQ(scenes().GetSceneAt(1)->name(), "Game");
  EXPECT_EQ(scenes().GetSceneAt(2), nullptr);
  // Created, and started in the frame of the load.
  EXPECT_EQ(log, (testing::Log{"HUDCanvas:create", "HUDCanvas:first", "HUDCanvas:frame"}));
  // The first loaded scene stays active until told otherwise.
  EXPECT_EQ(scenes().GetActiveScene()->name(), "Start");
  EXPECT_TRUE(scenes().SetActiveScene(op->scene));
  EXPECT_EQ(scenes().GetActiveScene(), op->scene);
}

TEST_F(SceneManagerTest, UnloadByNameTakesEffectOnTheNextFrame) {
  h.Step();
  scenes().LoadSceneAsync("Game");
  h.Step();
  SceneObject* hud = h.Find("HUDCanvas");
  ASSERT_NE(hud, nullptr);
  auto op = scenes().UnloadSceneAsync("Game");
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(scenes().sceneCount(), 2);
  h.Step();
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(scenes().sceneCount(), 1);
  EXPECT_EQ(h.Find("HUDCanvas"), nullptr);
}

TEST_F(SceneManagerTest, TwoInstancesOfOneNameAreDistinctAndUnloadTakesThePrevious) {
  auto first = scenes().LoadSceneAsync("Game");
  h.Step();
  Scene* old = first->scene;
  scenes().SetActiveScene(old);
  // Both instances build a GameCamera, so the older one is renamed to tell them apart. Root 0 is
  // the camera because the Game builder creates it before the canvas.
  old->GetRootSceneObjects()[0]->SetName("OldCamera");

  auto second = scenes().LoadSceneAsync("Game");
  h.Step();
  Scene* fresh = second->scene;
  ASSERT_EQ(scenes().sceneCount(), 3);
  EXPECT_NE(old->handle(), fresh->handle());
  EXPECT_EQ(scenes().GetSceneAt(2), fresh);
  scenes().SetActiveScene(scenes().GetSceneAt(scenes().sceneCount() - 1));

  // The name matches two instances; the older goes, and fresh slides from index 2 to index 1 while
  // staying active.
  scenes().UnloadSceneAsync("Game");
  h.Step();
  ASSERT_EQ(scenes().sceneCount(), 2);
  EXPECT_EQ(scenes().GetSceneAt(1), fresh);
  EXPECT_EQ(scenes().GetActiveScene(), fresh);
  EXPECT_EQ(h.Find("OldCamera"), nullptr);
  EXPECT_NE(h.Find("GameCamera"), nullptr);
}

TEST_F(SceneManagerTest, UnloadingTheActiveSceneHandsActivityToTheFirstScene) {
  auto op = scenes().LoadSceneAsync("Game");
  h.Step();
  scenes().SetActiveScene(op->scene);
  scenes().UnloadSceneAsync(*op->scene);
  h.Step();
  EXPECT_EQ(scenes().GetActiveScene()->name(), "Start");
}

TEST_F(SceneManagerTest, UnknownNamesFailAtOnceWithAReason) {
  auto load = scenes().LoadSceneAsync("Nope");
  EXPECT_TRUE(load->isDone);
  EXPECT_NE(load->error.find("Nope"), std::string::npos);
  // Game is registered but not loaded here, so there is no instance to unload.
  auto unload = scenes().UnloadSceneAsync("Game");
  EXPECT_TRUE(unload->isDone);
  EXPECT_FALSE(unload->error.empty());
  EXPECT_FALSE(h.Start({"Nope"}));
  EXPECT_EQ(scenes().sceneCount(), 1);
}

TEST_F(SceneManagerTest, AskingTwiceToUnloadOneInstanceFailsTheSecondTime) {
  auto op = scenes().LoadSceneAsync("Game");
  h.Step();
  // Accepted but still pending, so the request by name below finds only an instance already on its
  // way out.
  EXPECT_TRUE(scenes().UnloadSceneAsync(*op->scene)->error.empty());
  EXPECT_FALSE(scenes().UnloadSceneAsync("Game")->error.empty());
  h.Step();
  EXPECT_EQ(scenes().sceneCount(), 1);
}

TEST_F(SceneManagerTest, RoutinesOfAnUnloadedSceneStop) {
  struct Waiter : Script {
    RoutineHandle handle;
    void OnFirstFrame() override { handle = StartRoutine(Forever()); }
    static Routine Forever() {
      // The loop has no end of its own, so only the unload can account for the routine stopping.
      for (;;) co_await Wait::NextFrame();
    }
  };
  Waiter* waiter = nullptr;
  h.Register("W", [&](Scene& scene) { waiter = scene.CreateObject("W")->AddComponent<Waiter>(); });
  auto op = scenes().LoadSceneAsync("W");
  h.Step();
  // Copied out before the unload, since the waiter belongs to the scene that is about to go.
  RoutineHandle handle = waiter->handle;
  ASSERT_TRUE(handle.IsRunning());
  scenes().UnloadSceneAsync("W");
  h.Step();
  EXPECT_FALSE(handle.IsRunning());
}

}  // namespace
}  // namespace vantrel
