#include "platform/engine/main_loop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <utility>

#include "platform/engine/camera.h"
#include "platform/engine/collider.h"
#include "platform/engine/harness.h"
#include "platform/engine/pointer_events.h"
#include "platform/engine/renderers.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/script.h"
#include "platform/engine/transform_tweens.h"
#include "platform/media/loop_port.h"

namespace vantrel {
namespace {

using Clock = LoopPort::Clock;

WindowEvent Event(WindowEvent::Type type, float x = 0.0f, float y = 0.0f) {
  WindowEvent event;
  event.type = type;
  event.x = x;
  event.y = y;
  return event;
}

// A clock that moves only when the loop waits or sleeps, and events that arrive at set
// times: the loop's rests can be followed exactly, with no real time passing.
class ScriptedPort final : public LoopPort {
 public:
  Clock::time_point Now() const override { return now_; }
  std::vector<WindowEvent> TakeEvents() override {
    Arrive();
    return std::exchange(ready_, {});
  }
  void WaitForEvent(Clock::time_point until) override {
    ++waits;
    Arrive();
    if (!ready_.empty()) return;
    const Clock::time_point next =
        pending_.empty() ? Clock::time_point::max() : At(pending_.front().first);
    // A wait for ever with nothing to come would hang the loop; the test ends there.
    if (until == Clock::time_point::max() && next == Clock::time_point::max()) {
      ADD_FAILURE() << "the loop waits for ever";
      now_ += std::chrono::hours(1);
      return;
    }
    now_ = std::min(until, next);
    Arrive();
  }
  void SleepUntil(Clock::time_point until) override { now_ = std::max(now_, until); }

  // An event that arrives `seconds` after the start.
  void Send(double seconds, WindowEvent event) { pending_.emplace_back(seconds, event); }
  double elapsed() const { return std::chrono::duration<double>(now_ - start_).count(); }

  int waits = 0;

 private:
  Clock::time_point At(double seconds) const {
    return start_ +
           std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  }
  void Arrive() {
    while (!pending_.empty() && At(pending_.front().first) <= now_) {
      ready_.push_back(pending_.front().second);
      pending_.erase(pending_.begin());
    }
  }

  const Clock::time_point start_ = Clock::time_point{} + std::chrono::hours(1);
  Clock::time_point now_ = start_;
  std::vector<std::pair<double, WindowEvent>> pending_;
  std::vector<WindowEvent> ready_;
};

// Counts its timer's calls; optionally writes every second count into a label.
class Ticker : public Script {
 public:
  int fired = 0;
  TextLabel* label = nullptr;
  void OnFirstFrame() override {
    InvokeRepeating(
        [this] {
          ++fired;
          if (label != nullptr) label->text = std::to_string(fired / 2);
        },
        0.5, 0.5);
  }
  // No per-frame hook of its own.
};

// Recolours its sprite on every click and notes the game time of the click.
class Recolour : public Script, public ClickHandler {
 public:
  double clickedAt = -1.0;
  void OnClick(const PointerEvent&) override {
    clickedAt = engine().time();
    auto* sprite = sceneObject().GetComponent<SpriteRenderer>();
    sprite->color.r = static_cast<std::uint8_t>(sprite->color.r + 40);
  }
};

class MainLoopRest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.Register("Rest", [this](Scene& scene) {
      scene.CreateObject("Main Camera")->AddComponent<Camera>()->orthographicSize = 5.0f;
      tile = scene.CreateObject("Tile");
      tile->AddComponent<SpriteRenderer>();
      tile->AddComponent<BoxCollider>();
      recolour = tile->AddComponent<Recolour>();
      SceneObject* text = scene.CreateObject("Txt");
      text->transform().SetLocalPosition({0.0f, 3.0f, 0.0f});
      label = text->AddComponent<TextLabel>();
      label->text = "0";
      ticker = scene.CreateObject("Ticker")->AddComponent<Ticker>();
    });
    ASSERT_TRUE(h.Start({"Rest"}));
    options.restWhenIdle = true;
  }

  int Run(int frames) {
    options.maxFrames = frames;
    return RunMainLoop(h.engine(), port, options);
  }
  std::uint64_t presented() { return h.engine().drawPass().presentedFrames(); }
  // A click on the tile, as the window would report it.
  void ClickAt(double seconds) {
    const Vector3 screen = h.engine().mainCamera()->WorldToScreenPoint({0.0f, 0.0f, 0.0f});
    const PointF out = h.engine().screen().ToOutput(screen.xy());
    const WindowEvent down = Event(WindowEvent::Type::PointerDown, out.x, out.y);
    const WindowEvent up = Event(WindowEvent::Type::PointerUp, out.x, out.y);
    port.Send(seconds, down);
    port.Send(seconds + 0.05, up);
  }

  Harness h;
  ScriptedPort port;
  MainLoopOptions options;
  SceneObject* tile = nullptr;
  Recolour* recolour = nullptr;
  TextLabel* label = nullptr;
  Ticker* ticker = nullptr;
};

TEST_F(MainLoopRest, ASceneAtRestPresentsNoNewFrameWhileTimeAndTimersGoOn) {
  EXPECT_EQ(Run(41), 41);
  // The first frame shows the scene; forty turns later nothing new was drawn.
  EXPECT_EQ(presented(), 1u);
  // Each turn after the first was the timer's: the loop slept until it was due.
  EXPECT_EQ(ticker->fired, 40);
  EXPECT_NEAR(port.elapsed(), 20.0, 1e-6);
  EXPECT_EQ(port.waits, 40);
  // Game time is exact: the whole rest counts, not a capped step (the first frame takes
  // one slot of its own).
  EXPECT_NEAR(h.engine().time(), port.elapsed() + 1.0 / 60.0, 1e-6);
}

TEST_F(MainLoopRest, ALabelChangePresentsItsFrameAndOnlyThat) {
  ticker->label = label;
  Run(21);
  // The text changes on every second call of the timer: ten changes in twenty calls.
  EXPECT_EQ(ticker->fired, 20);
  EXPECT_EQ(label->text, "10");
  EXPECT_EQ(presented(), 1u + 10u);
}

TEST_F(MainLoopRest, ARunningTweenGetsEveryFrameAtTheTargetRateThenTheLoopRests) {
  TweenHandle tween;
  options.afterFrame = [&] {
    if (h.engine().frameCount() == 1) tween = TweenLocalX(*tile, 2.0f, 1.0, Ease::Linear);
    return false;
  };
  std::uint64_t framesWhileMoving = 0;
  std::uint64_t presentedWhileMoving = 0;
  options.beforeFrame = [&] {
    if (tween && tween.IsActive()) {
      framesWhileMoving = h.engine().frameCount();
      presentedWhileMoving = presented();
    }
    return true;
  };
  Run(80);
  // A second of tween at 60 frames a second, every one of them drawn.
  EXPECT_NEAR(static_cast<double>(framesWhileMoving), 61.0, 1.0);
  EXPECT_EQ(presentedWhileMoving, framesWhileMoving);
  EXPECT_FLOAT_EQ(tile->transform().localPosition().x, 2.0f);
  // Then only the timer turns the loop, and draws nothing.
  EXPECT_EQ(presented(), presentedWhileMoving + 1);
  EXPECT_GT(port.elapsed(), 1.0 + (80 - 63) * 0.5 - 0.5);
}

TEST_F(MainLoopRest, InputWakesTheLoopAtOnceAndItsChangeIsPresented) {
  ClickAt(3.2);
  Run(12);
  EXPECT_NEAR(recolour->clickedAt, 3.25 + 1.0 / 60.0, 1e-6);
  // The recolouring is the one frame drawn after the first.
  EXPECT_EQ(presented(), 2u);
  EXPECT_EQ(tile->GetComponent<SpriteRenderer>()->color.r, 255 + 40 - 256);
}

TEST_F(MainLoopRest, InputThatChangesNothingVisibleDrawsNothing) {
  port.Send(2.1, Event(WindowEvent::Type::PointerHover, 5.0f, 5.0f));
  Run(10);
  EXPECT_EQ(presented(), 1u);
  EXPECT_EQ(ticker->fired, 8);
}

TEST_F(MainLoopRest, AnExposedWindowIsDrawnAgainThoughNothingChanged) {
  port.Send(1.2, Event(WindowEvent::Type::Exposed));
  port.Send(2.7, Event(WindowEvent::Type::Resized));
  Run(10);
  EXPECT_EQ(presented(), 3u);
}

TEST_F(MainLoopRest, InputQueuedByTheHookBeforeAFrameCountsAsInput) {
  const Vector3 screen = h.engine().mainCamera()->WorldToScreenPoint({0.0f, 0.0f, 0.0f});
  const PointF out = h.engine().screen().ToOutput(screen.xy());
  options.beforeFrame = [&] {
    const std::uint64_t next = h.engine().frameCount() + 1;
    if (next == 5) h.engine().input().Queue(Event(WindowEvent::Type::PointerDown, out.x, out.y));
    if (next == 6) h.engine().input().Queue(Event(WindowEvent::Type::PointerUp, out.x, out.y));
    return true;
  };
  Run(10);
  EXPECT_GT(recolour->clickedAt, 0.0);
  EXPECT_EQ(presented(), 2u);
}

TEST_F(MainLoopRest, AnObjectShownBetweenFramesIsDrawnByTheNextFrameNotAfterTheRest) {
  SceneObject* extra = h.engine().scenes().GetSceneAt(0)->CreateObject("Extra");
  extra->AddComponent<SpriteRenderer>()->color = {0, 0, 255, 255};
  extra->SetActive(false);
  double shownAt = 0.0;
  double nextFrameAt = 0.0;
  std::uint64_t presentedThen = 0;
  options.afterFrame = [&] {
    // The program's own hooks run between frames, as a notice shown after a failed save.
    if (h.engine().frameCount() == 3) {
      extra->SetActive(true);
      shownAt = port.elapsed();
    }
    if (h.engine().frameCount() == 4) {
      nextFrameAt = port.elapsed();
      presentedThen = presented();
    }
    return false;
  };
  Run(6);
  // The frame that drew it came one slot later, not at the timer's next call.
  EXPECT_NEAR(nextFrameAt, shownAt + 1.0 / 60.0, 1e-6);
  EXPECT_EQ(presentedThen, 2u);
  EXPECT_EQ(presented(), 2u);
}

TEST_F(MainLoopRest, WithoutTimersTheLoopWaitsForInputAsLongAsItTakes) {
  ticker->sceneObject().Destroy();
  ClickAt(30.0);
  Run(3);
  EXPECT_NEAR(recolour->clickedAt, 30.05 + 1.0 / 60.0, 1e-6);
  EXPECT_EQ(port.waits, 2);
}

TEST_F(MainLoopRest, AHookThatKeepsTurningGetsFramesAtTheTargetRate) {
  options.keepTurning = [] { return true; };
  Run(31);
  EXPECT_NEAR(port.elapsed(), 30.0 / 60.0, 1e-6);
  EXPECT_EQ(port.waits, 0);
  EXPECT_EQ(presented(), 1u);
}

TEST_F(MainLoopRest, AFixedStepNeverRestsNorWaits) {
  options.fixedStep = true;
  Run(120);
  EXPECT_EQ(port.elapsed(), 0.0);
  EXPECT_EQ(port.waits, 0);
  EXPECT_NEAR(h.engine().time(), 120.0 / 60.0, 1e-9);
  EXPECT_EQ(ticker->fired, 3);
}

TEST_F(MainLoopRest, AStallBeyondTheRestIsCappedToOneShortStep) {
  options.keepTurning = [] { return true; };
  options.afterFrame = [&] {
    // The frame's work took two seconds (a debugger, a dragged window).
    if (h.engine().frameCount() == 3) port.SleepUntil(port.Now() + std::chrono::seconds(2));
    return false;
  };
  Run(5);
  EXPECT_NEAR(h.engine().clock().DeltaTime(), 1.0 / 60.0, 1e-6);
  EXPECT_NEAR(h.engine().time(), 4.0 / 60.0 + kMaxFrameStep, 1e-6);
}

TEST_F(MainLoopRest, TheEngineSaysWhenTheNextFrameHasWork) {
  Run(1);
  Engine& engine = h.engine();
  // The timer's next call, half a second after its first frame.
  EXPECT_NEAR(engine.NextWorkTime(), 0.5 + 1.0 / 60.0, 1e-9);
  TweenHandle tween = TweenLocalX(*tile, 2.0f, 1.0, Ease::Linear);
  EXPECT_EQ(engine.NextWorkTime(), engine.time());
  tween.Pause();
  EXPECT_GT(engine.NextWorkTime(), engine.time());
  engine.input().Queue(Event(WindowEvent::Type::PointerHover, 1.0f, 1.0f));
  EXPECT_EQ(engine.NextWorkTime(), engine.time());
}

}  // namespace
}  // namespace vantrel
