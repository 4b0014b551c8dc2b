/*
 * Checks two things the engine tracks as scene objects come and go: the registry of cameras and
 * particle systems, and the order in which scripts get their frame calls. Both tests build a scene
 * through the harness, step it, then change the object tree and look again.
 */
#include "platform/engine/component_registry.h"

#include <gtest/gtest.h>

#include "platform/engine/camera.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/scene_object.h"
#include "test_support.h"

namespace vantrel {
namespace {

TEST(ComponentRegistry, ListsCamerasAndParticleSystemsWhileTheirObjectsLive) {
  Harness h;
  // Filled in while the scene is built, so it can be used only after Start.
  SceneObject* late = nullptr;
  h.Register("S", [&](Scene& scene) {
    scene.CreateObject("Main Camera")->AddComponent<Camera>()->depth = 1;
    scene.CreateObject("Sparks")->AddComponent<ParticleSystem>(ParticleEffectSettings::Sparks());
    late = scene.CreateObject("Holder");
  });
  ASSERT_TRUE(h.Start({"S"}));
  const ComponentRegistry& registry = h.engine().registry();
  EXPECT_EQ(registry.cameras().size(), 1u);
  EXPECT_EQ(registry.particleSystems().size(), 1u);

  // A camera added later, in front by depth; an inactive one is listed but not active.
  SceneObject* front = late->CreateChild("Front");
  Camera* camera = front->AddComponent<Camera>();
  camera->depth = 0;
  SceneObject* off = late->CreateChild("Off");
  off->AddComponent<Camera>();
  off->SetActive(false);
  EXPECT_EQ(registry.cameras().size(), 3u);
  const std::vector<Camera*> active = h.engine().ActiveCameras();
  ASSERT_EQ(active.size(), 2u);
  // Active cameras are sorted by rising depth: the new one has 0 and comes before Main Camera with
  // 1, although it was added later.
  EXPECT_EQ(active[0], camera);

  // Destroying the holder takes its children Front and Off along, the inactive one included, so
  // three cameras become one after the step.
  late->Destroy();
  h.Step();
  EXPECT_EQ(registry.cameras().size(), 1u);
  h.engine().scenes().UnloadAll();
  EXPECT_TRUE(registry.cameras().empty());
  EXPECT_TRUE(registry.particleSystems().empty());
}

TEST(FrameHooks, RunInHierarchyOrderAfterAMoveAndScriptsWithoutOneAreLeftOut) {
  testing::Log log;
  Harness h;
  SceneObject* first = nullptr;
  SceneObject* second = nullptr;
  h.Register("S", [&](Scene& scene) {
    first = scene.CreateObject("First");
    first->AddComponent<testing::RecordingScript>(log);
    second = scene.CreateObject("Second");
    second->AddComponent<testing::RecordingScript>(log);
    // No per-frame hook of its own.
    second->AddComponent<Script>();
  });
  ASSERT_TRUE(h.Start({"S"}));
  h.Step();
  // Clears what start-up and the first frame logged, leaving just one frame to compare.
  log.clear();
  h.Step();
  EXPECT_EQ(log, (testing::Log{"First:frame", "Second:frame"}));
  // As a child of Second, First now comes after its parent, so the order turns round.
  first->SetParent(second);
  log.clear();
  h.Step();
  EXPECT_EQ(log, (testing::Log{"Second:frame", "First:frame"}));
  // Only the scripts with hooks of their own ask for frames, and they do.
  EXPECT_EQ(h.engine().NextWorkTime(), h.engine().time());
}

}  // namespace
}  // namespace vantrel
