/*
 * Checks how long scene objects, and the routines, tweens and timers tied to them, stay alive, and
 * how template copies, finders and reparenting behave. Start builds the registered scene but runs
 * no frame; first-frame hooks wait for the first Step. The routine tests share BuildCounter, which
 * leaves a counter at exactly two ticks, so later counts show whether its routine went on. Some
 * effects are checked straight after a call and others only after a Step, and that difference is
 * part of what is tested.
 */
#include <gtest/gtest.h>

#include "platform/engine/collider.h"
#include "platform/engine/object_template.h"
#include "platform/engine/renderers.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform_tweens.h"
#include "test_support.h"

namespace vantrel {
namespace {

// Counts frames in a routine until stopped.
class Counter : public Script {
 public:
  int ticks = 0;
  // Refers to the routine begun in the first frame only; StartCounting does not replace it.
  RoutineHandle handle;
  void OnFirstFrame() override { handle = StartRoutine(Count()); }
  // The handle converts to false when the engine refuses to start the routine, which lets a test
  // see the refusal.
  bool StartCounting() { return static_cast<bool>(StartRoutine(Count())); }
  using Script::StopRoutine;

 private:
  // Waits before it counts, so the frame that starts it adds nothing. It has no end of its own and
  // runs until something stops it.
  Routine Count() {
    for (;;) {
      co_await Wait::NextFrame();
      ++ticks;
    }
  }
};

// Borrowed pointers into the harness's scene. They must not be used once their object's
// destruction has been carried out.
struct Built {
  SceneObject* parent = nullptr;
  SceneObject* child = nullptr;
  Counter* counter = nullptr;
};

// Builds Parent > Child with a Counter on the child, so that tests can act on the ancestor. The
// builder captures the local by reference, which works because Start runs it before this function
// returns. EXPECT is used since gtest's ASSERT macros need a function returning void.
Built BuildCounter(Harness& h) {
  Built b;
  h.Register("S", [&b](Scene& scene) {
    b.parent = scene.CreateObject("Parent");
    b.child = b.parent->CreateChild("Child");
    b.counter = b.child->AddComponent<Counter>();
  });
  EXPECT_TRUE(h.Start({"S"}));
  h.Step(3);
  // Three steps give two ticks: the first starts the routine and the next two count.
  EXPECT_EQ(b.counter->ticks, 2);
  return b;
}

TEST(Lifecycle, RoutineStopsWhenAnAncestorIsDestroyed) {
  Harness h;
  Built b = BuildCounter(h);
  // Copied out first, because the counter goes away together with its parent.
  RoutineHandle handle = b.counter->handle;
  b.parent->Destroy();
  // Checked before any Step: the routine stops within the Destroy call, even though the object
  // itself is removed later.
  EXPECT_FALSE(handle.IsRunning());
  h.Step(3);
  EXPECT_EQ(h.Find("Child"), nullptr);
  EXPECT_EQ(h.engine().routines().RunningCount(), 0u);
}

TEST(Lifecycle, RoutineStopsWhenAnAncestorIsDeactivatedAndStaysStopped) {
  Harness h;
  Built b = BuildCounter(h);
  b.parent->SetActive(false);
  h.Step(3);
  b.parent->SetActive(true);
  h.Step(3);
  // Still two after three active frames. Reactivation neither resumes the old routine nor runs
  // OnFirstFrame again, which would have started a new one.
  EXPECT_EQ(b.counter->ticks, 2);
  EXPECT_FALSE(b.counter->handle.IsRunning());
}

TEST(Lifecycle, RoutineStopsThroughItsHandle) {
  Harness h;
  Built b = BuildCounter(h);
  b.counter->StopRoutine(b.counter->handle);
  h.Step(3);
  EXPECT_EQ(b.counter->ticks, 2);
}

TEST(Lifecycle, ARoutineCannotStartOnAnInactiveObject) {
  Harness h;
  Built b = BuildCounter(h);
  b.parent->SetActive(false);
  // Only the parent was switched off, yet the start is refused: what counts is whether the whole
  // chain of ancestors is active.
  EXPECT_FALSE(b.counter->StartCounting());
  b.parent->SetActive(true);
  EXPECT_TRUE(b.counter->StartCounting());
}

TEST(Lifecycle, DisablingAScriptKeepsItsRoutinesRunning) {
  Harness h;
  Built b = BuildCounter(h);
  // Unlike deactivating the object, this leaves the routine alone, so three more frames take the
  // count from 2 to 5.
  b.counter->SetEnabled(false);
  h.Step(3);
  EXPECT_EQ(b.counter->ticks, 5);
}

// Destroys the other objects, and itself, from its per-frame hook.
class Destroyer : public Script {
 public:
  std::vector<SceneObject*> victims;
  // The victims and this object must outlive the call, since the hook is still running on them.
  // The raw pointers are used only once because the script destroys itself in the same frame.
  void OnFrame() override {
    for (SceneObject* v : victims) v->Destroy();
    sceneObject().Destroy();
  }
};

TEST(Lifecycle, DestroyingObjectsMidIterationIsSafeAndDeferredToThePhaseEnd) {
  // Declared before the harness so that it is destroyed after it; the recording scripts write into
  // this log.
  testing::Log log;
  Harness h;
  Destroyer* destroyer = nullptr;
  h.Register("S", [&](Scene& scene) {
    // Created first so that its per-frame hook runs before those of A and B.
    destroyer = scene.CreateObject("D")->AddComponent<Destroyer>();
    for (const char* name : {"A", "B"}) {
      SceneObject* o = scene.CreateObject(name);
      o->AddComponent<testing::RecordingScript>(log);
      destroyer->victims.push_back(o);
    }
  });
  ASSERT_TRUE(h.Start({"S"}));
  // Drops what was recorded during Start, leaving only the entries of the single frame below.
  // First-frame hooks run for all objects before per-frame hooks, so A and B still log theirs.
  log.clear();
  h.Step();
  // A and B come after D in the frame: destroyed before their turn, they get no call.
  EXPECT_EQ(log, (testing::Log{"A:first", "B:first"}));
  EXPECT_EQ(h.engine().scenes().GetSceneAt(0)->rootCount(), 0);
}

TEST(Lifecycle, DestroyKillsLinkedTweensAndCancelsTimers) {
  struct Ticker : Script {
    int* calls = nullptr;
    void OnFirstFrame() override {
      // Captures the counter's address rather than the script, so a call made after destruction
      // would be counted instead of touching a dead object. The tiny interval would make a
      // surviving timer show within a few frames.
      InvokeRepeating([c = calls] { ++*c; }, 0.0, 0.001);
    }
  };
  Harness h;
  SceneObject* object = nullptr;
  int calls = 0;
  h.Register("S", [&](Scene& scene) {
    object = scene.CreateObject("O");
    object->AddComponent<Ticker>()->calls = &calls;
  });
  ASSERT_TRUE(h.Start({"S"}));
  h.Step(2);
  // Lasts a second, so it is still running after two steps and its end can only come from the
  // destruction.
  TweenHandle move = TweenLocalX(*object, 10.0f, 1.0, Ease::Linear);
  h.Step(2);
  ASSERT_TRUE(move.IsActive());
  const int callsBefore = calls;
  object->Destroy();
  h.Step(3);
  EXPECT_FALSE(move.IsActive());
  // Killed is not the same as finished: the handle is inactive without ever having completed.
  EXPECT_FALSE(move.IsComplete());
  EXPECT_EQ(calls, callsBefore);
}

TEST(Lifecycle, TemplateCopiesAreIndependentAndShareOnlyWhatTheBuilderShares) {
  auto material = std::make_shared<FontMaterial>();
  auto tmpl = std::make_shared<ObjectTemplate>(
      ObjectTemplate{"Tile", [material](SceneObject& root) {
                       root.AddComponent<BoxCollider>();
                       auto* label = root.CreateChild("Label")->AddComponent<TextLabel>();
                       label->text = "0";
                       label->SetMaterial(material);
                     }});
  Harness h;
  SceneObject* board = nullptr;
  h.Register("S", [&](Scene& scene) { board = scene.CreateObject("Board"); });
  ASSERT_TRUE(h.Start({"S"}));
  // Each call runs the builder afresh, so both copies get their own objects, while the captured
  // material pointer is the same for both.
  SceneObject* a = Instantiate(*tmpl, *board);
  SceneObject* b = Instantiate(*tmpl, *board);
  a->SetName("Tile (0, 0)");
  a->transform().SetLocalPosition({3.0f, 4.0f, 0.0f});
  a->GetChild(0)->GetComponent<TextLabel>()->text = "7";
  // Asking for fontMaterial gives this label a material of its own, so the new colour reaches
  // neither the other copy nor the shared material.
  a->GetChild(0)->GetComponent<TextLabel>()->fontMaterial().faceColor = {1, 2, 3, 255};

  EXPECT_EQ(board->childCount(), 2);
  EXPECT_EQ(b->name(), "Tile");
  EXPECT_EQ(b->transform().localPosition(), (Vector3{0.0f, 0.0f, 0.0f}));
  const TextLabel* bLabel = b->GetChild(0)->GetComponent<TextLabel>();
  EXPECT_EQ(bLabel->text, "0");
  EXPECT_EQ(bLabel->fontSharedMaterial(), material);
  EXPECT_EQ(bLabel->drawnMaterial().faceColor, (Color{255, 255, 255, 255}));
  EXPECT_EQ(material->faceColor, (Color{255, 255, 255, 255}));
}

TEST(Lifecycle, TemplateScriptsAreCreatedAfterTheWholeCopyIsBuilt) {
  struct SeesChild : Script {
    bool sawChild = false;
    void OnCreate() override { sawChild = sceneObject().GetChild(0) != nullptr; }
  };
  SeesChild* script = nullptr;
  ObjectTemplate tmpl{"T", [&script](SceneObject& root) {
                        // Added before the child on purpose: if OnCreate ran as soon as the
                        // component was added, GetChild(0) would return null and sawChild would
                        // stay false.
                        script = root.AddComponent<SeesChild>();
                        root.CreateChild("Child");
                      }};
  Harness h;
  SceneObject* parent = nullptr;
  h.Register("S", [&](Scene& scene) { parent = scene.CreateObject("P"); });
  ASSERT_TRUE(h.Start({"S"}));
  Instantiate(tmpl, *parent);
  ASSERT_NE(script, nullptr);
  EXPECT_TRUE(script->isCreated());
  EXPECT_TRUE(script->sawChild);
}

TEST(Lifecycle, FindersByTagChildIndexAndComponent) {
  Harness h;
  SceneObject* root = nullptr;
  h.Register("S", [&](Scene& scene) {
    root = scene.CreateObject("Root");
    root->SetTag("Board");
    SceneObject* hidden = root->CreateChild("Hidden");
    hidden->AddComponent<TextLabel>()->text = "hidden";
    hidden->SetActive(false);
    SceneObject* shown = root->CreateChild("Shown");
    shown->CreateChild("Deep")->AddComponent<TextLabel>()->text = "deep";
    SceneObject* off = scene.CreateObject("Off");
    off->SetTag("Board");
    off->SetActive(false);
  });
  ASSERT_TRUE(h.Start({"S"}));
  Engine& e = h.engine();
  // Off carries the same tag but is inactive, so the tag searches pass over it.
  EXPECT_EQ(e.scenes().FindWithTag("Board"), root);
  EXPECT_EQ(e.scenes().FindSceneObjectsWithTag("Board").size(), 1u);
  EXPECT_EQ(e.scenes().FindWithTag("Nothing"), nullptr);
  // The inactive Hidden still holds index 0. Indexes past the end or below zero give null.
  EXPECT_EQ(root->GetChild(1)->name(), "Shown");
  EXPECT_EQ(root->GetChild(2), nullptr);
  EXPECT_EQ(root->GetChild(-1), nullptr);
  // By default inactive children are skipped, which leaves the label on Deep. Passing true lets
  // them in, and Hidden then comes first in child order.
  EXPECT_EQ(root->GetComponentInChildren<TextLabel>()->text, "deep");
  EXPECT_EQ(root->GetComponentInChildren<TextLabel>(true)->text, "hidden");
  EXPECT_EQ(root->GetComponentsInChildren<TextLabel>().size(), 1u);
  EXPECT_EQ(root->GetComponent<TextLabel>(), nullptr);
  SceneObject* deep = root->GetChild(1)->GetChild(0);
  root->AddComponent<BoxCollider>();
  // The search climbs from Deep through Shown to Root, where the collider was just added.
  EXPECT_NE(deep->GetComponentInParent<BoxCollider>(), nullptr);
}

TEST(Lifecycle, ReparentingKeepsWorldOrLocalPositionAsAsked) {
  Harness h;
  SceneObject* a = nullptr;
  SceneObject* b = nullptr;
  h.Register("S", [&](Scene& scene) {
    a = scene.CreateObject("A");
    a->transform().SetLocalPosition({10.0f, 0.0f, 0.0f});
    b = scene.CreateObject("B");
    b->transform().SetLocalPosition({1.0f, 2.0f, 0.0f});
  });
  ASSERT_TRUE(h.Start({"S"}));
  // Keeping the world position rewrites the local one: 1 - 10 = -9. Detaching with false then
  // keeps the local value, so -9 becomes the world position.
  b->SetParent(a, true);
  EXPECT_EQ(b->transform().position(), (Vector3{1.0f, 2.0f, 0.0f}));
  EXPECT_EQ(b->transform().localPosition(), (Vector3{-9.0f, 2.0f, 0.0f}));
  b->SetParent(nullptr, false);
  EXPECT_EQ(b->transform().position(), (Vector3{-9.0f, 2.0f, 0.0f}));
  // An object cannot go under its own descendant.
  b->SetParent(a);
  a->SetParent(b);
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_EQ(b->parent(), a);
  // Nothing escapes a destruction under way.
  a->Destroy();
  b->SetParent(nullptr);
  EXPECT_EQ(b->parent(), a);
  // The frame carries out the destruction. An empty root list shows that b went with a instead of
  // being left behind as a root.
  h.Step();
  EXPECT_EQ(h.engine().scenes().GetSceneAt(0)->rootCount(), 0);
}

}  // namespace
}  // namespace vantrel
