/*
 * Checks the order in which one engine frame calls its parts: scripts, input, timers, tweens,
 * coroutines and drawing append to one shared log, which is compared whole. The tests of script
 * calls register a scene builder under a name, start the harness with it and step frames by hand.
 * Starting runs only the creation calls; first-frame and per-frame calls come with the steps. The
 * last two tests read frame counts and the target rate instead.
 */
#include <gtest/gtest.h>

#include "platform/engine/camera.h"
#include "platform/engine/collider.h"
#include "platform/engine/object_template.h"
#include "platform/engine/pointer_events.h"
#include "platform/engine/renderers.h"
#include "platform/engine/scene_object.h"
#include "test_support.h"

namespace vantrel {
namespace {

using testing::Log;
using testing::RecordingBackend;
using testing::RecordingScript;

// Sets up one of everything the frame loop drives, each writing into the log.
class Everything : public RecordingScript, public ClickHandler {
 public:
  using RecordingScript::RecordingScript;
  // Keeps the first frames out of the log. It silences only Say; the backend writes without asking
  // it, so the test clears the log as well.
  bool quiet = true;

  void OnCreate() override {}
  void OnFirstFrame() override {
    // The period is far shorter than a frame of 1/60 s, yet the test expects a single "timer" per
    // frame: missed periods are not made up.
    InvokeRepeating([this] { Say("timer"); }, 0.0, 0.001);
    // The box moves every frame, so that every frame is drawn.
    engine().tweens().ToFloat([] { return 0.0f; },
                              [this](float x) {
                                Say("tween");
                                transform().SetLocalPosition({x, 0.0f, 0.0f});
                              },
                              1.0f, 100.0);
    StartRoutine(EveryFrame());
    StartRoutine(EveryEndOfFrame());
  }
  void OnFrame() override { Say("frame"); }
  void OnPointerDown(const PointerEvent&) override { Say("input"); }
  void OnClick(const PointerEvent&) override {}

 private:
  void Say(const char* what) {
    if (!quiet) log_.push_back(what);
  }
  Routine EveryFrame() {
    for (;;) {
      co_await Wait::NextFrame();
      Say("routine");
    }
  }
  Routine EveryEndOfFrame() {
    for (;;) {
      co_await Wait::EndOfFrame();
      Say("end of frame");
    }
  }
};

TEST(FrameLoop, RunsThePhasesInTheirFixedOrder) {
  Log log;
  RecordingBackend backend(log);
  Harness h(backend);
  Everything* script = nullptr;
  h.Register("Loop", [&](Scene& scene) {
    SceneObject* cam = scene.CreateObject("Camera");
    cam->AddComponent<Camera>();
    SceneObject* box = scene.CreateObject("Box");
    box->AddComponent<BoxCollider>();
    box->AddComponent<SpriteRenderer>();
    script = box->AddComponent<Everything>(log);
  });
  ASSERT_TRUE(h.Start({"Loop"}));
  // The first of these frames starts the timer, the tween and the routines, so the frame measured
  // later has all of them already running.
  h.Step(2);
  script->quiet = false;
  log.clear();
  ASSERT_TRUE(h.PressWorld({0.0f, 0.0f}));
  h.Step();
  EXPECT_EQ(log, (Log{"input", "frame", "timer", "tween", "routine", "draw", "end of frame"}));
}

TEST(FrameLoop, CreationPrecedesFirstFrameWhichPrecedesEveryFrame) {
  Log log;
  Harness h;
  h.Register("S", [&](Scene& scene) {
    scene.CreateObject("A")->AddComponent<RecordingScript>(log);
    scene.CreateObject("B")->AddComponent<RecordingScript>(log);
  });
  ASSERT_TRUE(h.Start({"S"}));
  EXPECT_EQ(log, (Log{"A:create", "B:create"}));
  h.Step(2);
  // One pass covers both scripts before the next pass begins, so B:first comes before A:frame.
  EXPECT_EQ(log, (Log{"A:create", "B:create", "A:first", "B:first", "A:frame", "B:frame", "A:frame",
                      "B:frame"}));
}

TEST(FrameLoop, DisabledScriptsAndInactiveObjectsGetNoCalls) {
  Log log;
  Harness h;
  RecordingScript* disabled = nullptr;
  SceneObject* inactive = nullptr;
  h.Register("S", [&](Scene& scene) {
    disabled = scene.CreateObject("Disabled")->AddComponent<RecordingScript>(log);
    disabled->SetEnabled(false);
    inactive = scene.CreateObject("Parent");
    inactive->SetActive(false);
    // The child is active itself, but its inactive parent holds back even its creation call.
    inactive->CreateChild("Child")->AddComponent<RecordingScript>(log);
  });
  ASSERT_TRUE(h.Start({"S"}));
  h.Step(3);
  // A disabled script on an active object is created but never started.
  EXPECT_EQ(log, (Log{"Disabled:create"}));

  log.clear();
  disabled->SetEnabled(true);
  inactive->SetActive(true);
  // No step has run since the log was cleared: activating the parent makes the creation call at
  // once, while an enabled script waits for the next frame.
  EXPECT_EQ(log, (Log{"Child:create"}));
  h.Step();
  EXPECT_EQ(
      log, (Log{"Child:create", "Disabled:first", "Child:first", "Disabled:frame", "Child:frame"}));
}

// Makes copies of a template on its first frame; the copies' scripts start in the same
// frame's first-frame pass, before any per-frame call.
class Spawner : public RecordingScript {
 public:
  Spawner(Log& log, TemplateRef tmpl) : RecordingScript(log), template_(std::move(tmpl)) {}
  void OnFirstFrame() override {
    Write("first");
    Instantiate(*template_, sceneObject());
  }

 private:
  TemplateRef template_;
};

TEST(FrameLoop, ObjectsMadeOnAFirstFrameStartInThatFrame) {
  Log log;
  Harness h;
  auto tile = std::make_shared<ObjectTemplate>(ObjectTemplate{
      "Tile", [&log](SceneObject& root) { root.AddComponent<RecordingScript>(log); }});
  h.Register("S",
             [&](Scene& scene) { scene.CreateObject("Board")->AddComponent<Spawner>(log, tile); });
  ASSERT_TRUE(h.Start({"S"}));
  h.Step();
  EXPECT_EQ(log, (Log{"Board:create", "Board:first", "Tile:create", "Tile:first", "Board:frame",
                      "Tile:frame"}));
}

TEST(FrameLoop, RepeatingTimerFirstCallAfterItsDelayThenEveryPeriod) {
  struct Ticker : Script {
    std::vector<std::uint64_t> frames;
    void OnFirstFrame() override {
      // At 60 frames per second: first at frame 1 + 6, then every 12 frames.
      InvokeRepeating([this] { frames.push_back(engine().frameCount()); }, 0.1, 0.2);
    }
  };
  Harness h;
  Ticker* ticker = nullptr;
  h.Register("S", [&](Scene& scene) { ticker = scene.CreateObject("T")->AddComponent<Ticker>(); });
  ASSERT_TRUE(h.Start({"S"}));
  // With a first call in frame 7 the calls fall in frames 7, 19 and 31; with one in frame 8, in 8,
  // 20 and 32. So 32 steps give three calls either way.
  h.Step(32);
  ASSERT_EQ(ticker->frames.size(), 3u);
  EXPECT_EQ(ticker->frames[1] - ticker->frames[0], 12u);
  EXPECT_EQ(ticker->frames[2] - ticker->frames[1], 12u);
  // Adding up steps of 1/60 s can land just short of 0.1 s, which puts the call off by one frame,
  // so 8 is accepted too.
  EXPECT_GE(ticker->frames[0], 7u);
  EXPECT_LE(ticker->frames[0], 8u);
}

TEST(FrameLoop, TargetFrameRateAcceptsThirtyAndSixtyOnly) {
  Harness h;
  Engine& engine = h.engine();
  EXPECT_EQ(engine.targetFrameRate(), 60);
  engine.SetTargetFrameRate(30);
  EXPECT_EQ(engine.targetFrameRate(), 30);
  // A refused rate leaves the last accepted one, 30, and does not go back to the initial 60.
  engine.SetTargetFrameRate(45);
  EXPECT_EQ(engine.targetFrameRate(), 30);
}

}  // namespace
}  // namespace vantrel
