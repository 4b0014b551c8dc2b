/*
 * Drives coroutine routines through a RoutineScheduler, frame by frame, and checks when they
 * resume and when they are destroyed. The fixture's Frame stands in for the engine: it advances
 * the clock, runs the update hook, moves the tweens and then resumes waiting routines. Most tests
 * write frame-stamped lines into a shared log or count steps, then compare them with the expected
 * order. The later tests stop routines from outside, from within themselves and through other
 * routines.
 */
#include "platform/routines/routine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/routines/game_clock.h"
#include "platform/routines/routine_scheduler.h"
#include "platform/routines/tween_manager.h"

namespace vantrel {
namespace {

// Sets a flag when destroyed: shows that a routine's frame was torn down.
struct FrameGuard {
  // Keeps a reference, so the flag must outlive the routine's frame.
  explicit FrameGuard(bool& destroyed) : destroyed_(destroyed) {}
  ~FrameGuard() { destroyed_ = true; }
  // A copy would set the flag when it was destroyed, even with the routine's frame still alive.
  FrameGuard(const FrameGuard&) = delete;
  FrameGuard& operator=(const FrameGuard&) = delete;

 private:
  bool& destroyed_;
};

// The engine's frame order, reduced to what the routines see, at a fixed 1/60 s.
class RoutineTest : public ::testing::Test {
 public:  // the routines under test reach into the fixture
  static constexpr double kStep = 1.0 / 60.0;

  // The order matters. Tweens move before routines resume, so a tween that finishes in this frame
  // releases its waiter in the same frame. End-of-frame waits come last, so a routine started in
  // the update hook can still reach them.
  void Frame() {
    clock.BeginFrame(kStep);
    log.push_back("update " + std::to_string(clock.Frame()));
    if (onUpdate) onUpdate();
    tweens.Advance(clock.DeltaTime());
    scheduler.ResumeDue();
    scheduler.ResumeEndOfFrame();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Stamps the line with the current frame number; 0 means before the first Frame call.
  void Note(const std::string& what) { log.push_back(what + " " + std::to_string(clock.Frame())); }

  GameClock clock;
  TweenManager tweens;
  // Declared after the clock it refers to, so it is built later and destroyed earlier.
  RoutineScheduler scheduler{clock};
  std::vector<std::string> log;
  // Optional hook that starts routines from inside a frame, at the point where game code would.
  std::function<void()> onUpdate;
  // Owners are told apart by address. The two ints hold the same value on purpose-neutral terms:
  // only &owner and &otherOwner matter.
  const int owner = 0;
  const int otherOwner = 0;
};

TEST_F(RoutineTest, StartRunsAtOnceUpToTheFirstWait) {
  int steps = 0;
  // State comes in as parameters because those are stored in the coroutine frame. Captures stay in
  // the lambda object, which would then have to outlive the routine.
  auto routine = [](int& n) -> Routine {
    ++n;
    co_await Wait::NextFrame();
    ++n;
  };
  const RoutineHandle handle = scheduler.Start(routine(steps), &owner);
  EXPECT_EQ(steps, 1);
  EXPECT_TRUE(handle.IsRunning());
  Frame();
  EXPECT_EQ(steps, 2);
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_EQ(scheduler.RunningCount(), 0u);
}

TEST_F(RoutineTest, RoutineWithoutWaitsFinishesInsideStart) {
  auto routine = []() -> Routine { co_return; };
  const RoutineHandle handle = scheduler.Start(routine(), &owner);
  // A handle is true once a routine was really started, even if it has already finished. Starting
  // an empty Routine gives a false one.
  EXPECT_TRUE(handle);
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_FALSE(scheduler.Start(Routine(), &owner));
}

TEST_F(RoutineTest, SecondsEndOnTheFirstFrameAfterThatMuchGameTime) {
  auto routine = [](RoutineTest& t) -> Routine {
    t.Note("start");
    // Started in frame 2, the wait of 0.1 s covers six frames of 1/60 s and ends in frame 8. The
    // wait of 0 s that follows still takes a frame and ends in frame 9.
    co_await Wait::Seconds(0.1);
    t.Note("after 0.1");
    co_await Wait::Seconds(0.0);
    t.Note("after 0");
  };
  Frame();
  onUpdate = [this, routine] {
    if (clock.Frame() == 2) scheduler.Start(routine(*this), &owner);
  };
  Frames(9);
  const std::vector<std::string> expected{
      "update 1", "update 2", "start 2",     "update 3", "update 4",  "update 5", "update 6",
      "update 7", "update 8", "after 0.1 8", "update 9", "after 0 9", "update 10"};
  EXPECT_EQ(log, expected);
}

TEST_F(RoutineTest, NextFrameAndEndOfFrame) {
  auto routine = [](RoutineTest& t) -> Routine {
    t.Note("start");
    co_await Wait::EndOfFrame();
    t.Note("end of frame");
    // Asked for during the end-of-frame pass of frame 1, so it must wait for the end of frame 2
    // and not be served again in the same pass.
    co_await Wait::EndOfFrame();
    t.Note("end of frame");
    co_await Wait::NextFrame();
    t.Note("next frame");
  };
  onUpdate = [this, routine] {
    if (clock.Frame() == 1) scheduler.Start(routine(*this), &owner);
  };
  Frames(3);
  const std::vector<std::string> expected{"update 1",    "start 1",        "end of frame 1",
                                          "update 2",    "end of frame 2", "update 3",
                                          "next frame 3"};
  EXPECT_EQ(log, expected);
}

TEST_F(RoutineTest, UntilChecksAtOnceThenOncePerFrame) {
  bool open = true;
  int checks = 0;
  auto routine = [](RoutineTest& t, bool& flag, int& count) -> Routine {
    co_await Wait::Until([&] {
      ++count;
      return flag;
    });
    t.Note("passed open gate");
    flag = false;
    co_await Wait::Until([&] {
      ++count;
      return flag;
    });
    t.Note("passed closed gate");
  };
  scheduler.Start(routine(*this, open, checks), &owner);
  // One check for the open gate and one for the closed gate, both inside Start. Three more frames
  // add one check each, which makes five.
  EXPECT_EQ(checks, 2);
  Frames(3);
  EXPECT_EQ(checks, 5);
  open = true;
  Frame();
  EXPECT_EQ(log.back(), "passed closed gate 4");
}

TEST_F(RoutineTest, WaitForTweenEndsOnCompletionOrKill) {
  float value = 0.0f;
  // Needs 0.05 s, so it completes in the third frame. The other tween runs for 10 s and can end
  // here only by being killed.
  const TweenHandle slow =
      tweens.ToFloat([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.05);
  auto routine = [](RoutineTest& t, TweenHandle tween, std::string name) -> Routine {
    co_await Wait::For(tween);
    t.Note(name);
  };
  scheduler.Start(routine(*this, slow, "completed"), &owner);
  const TweenHandle killedLater = tweens.ToFloat([] { return 0.0f; }, [](float) {}, 1.0f, 10.0);
  scheduler.Start(routine(*this, killedLater, "killed"), &owner);
  // An empty tween handle has nothing to wait for, so the routine passes straight through at frame
  // 0.
  scheduler.Start(routine(*this, TweenHandle(), "no tween"), &owner);
  EXPECT_EQ(log, (std::vector<std::string>{"no tween 0"}));
  Frames(3);
  EXPECT_EQ(log.back(), "completed 3");  // 3 frames of 1/60 s cover 0.05 s
  // Killed between frames; its waiter is resumed by the next frame's pass.
  killedLater.Kill();
  Frame();
  EXPECT_EQ(log.back(), "killed 4");
}

TEST_F(RoutineTest, WaitForASequence) {
  float a = 0.0f;
  const SequenceHandle sequence = tweens.NewSequence();
  sequence.Pause();
  sequence.Join(tweens.ToFloat([&] { return a; }, [&](float v) { a = v; }, 1.0f, 0.05));
  auto routine = [](RoutineTest& t, SequenceHandle s) -> Routine {
    // Start runs this at once, so the sequence is already playing in frame 1 and its 0.05 s are
    // over in frame 3.
    s.Play();
    co_await Wait::For(s);
    t.Note("sequence done");
  };
  scheduler.Start(routine(*this, sequence), &owner);
  Frames(3);
  EXPECT_EQ(log.back(), "sequence done 3");
  EXPECT_EQ(a, 1.0f);
}

TEST_F(RoutineTest, ChildRoutinesRunInlineAndHandBackWhenDone) {
  auto child = [](RoutineTest& t, int frames) -> Routine {
    t.Note("child start");
    for (int i = 0; i < frames; ++i) co_await Wait::NextFrame();
    t.Note("child end");
  };
  auto parent = [child](RoutineTest& t) -> Routine {
    // With zero frames the child never suspends, so it and the parent's next line both run inside
    // Start.
    co_await child(t, 0);
    t.Note("after quick child");
    // The slow child ends in frame 2 and the parent goes on in that same frame, with no extra
    // frame for the handover.
    co_await child(t, 2);
    t.Note("after slow child");
  };
  scheduler.Start(parent(*this), &owner);
  Frames(2);
  const std::vector<std::string> expected{
      "child start 0", "child end 0", "after quick child 0", "child start 0",
      "update 1",      "update 2",    "child end 2",         "after slow child 2"};
  EXPECT_EQ(log, expected);
}

TEST_F(RoutineTest, LongLoopsOverChildrenKeepTheStackFlat) {
  int finished = 0;
  auto quick = [](int& n) -> Routine {
    ++n;
    co_return;
  };
  auto waiting = [](int& n) -> Routine {
    co_await Wait::Seconds(0.0);
    ++n;
  };
  // Each call adds one to the count: depth 3 leads down through 2 and 1 to 0, where quick runs
  // once.
  auto nested = [quick](int& n, int depth) -> Routine {
    // Nested children that finish at once, three levels deep.
    auto level = [quick](int& m, int d, auto& self) -> Routine {
      if (d == 0) {
        co_await quick(m);
      } else {
        co_await self(m, d - 1, self);
      }
    };
    // A lambda cannot name itself, so it is passed in as an argument. It lives in this frame,
    // which stays alive while the child is awaited.
    co_await level(n, depth, level);
  };
  auto loop = [quick, waiting, nested](int& n) -> Routine {
    // If each finished child resumed its parent by a nested call, this many rounds could exhaust
    // the stack.
    for (int i = 0; i < 200000; ++i) co_await quick(n);
    for (int i = 0; i < 20000; ++i) co_await nested(n, 3);
    for (int i = 0; i < 50; ++i) co_await waiting(n);
  };
  const RoutineHandle handle = scheduler.Start(loop(finished), &owner);
  // The 200000 quick and 20000 nested children all finish inside Start. The 50 waiting ones then
  // take one frame each.
  EXPECT_EQ(finished, 220000);
  Frames(50);
  EXPECT_EQ(finished, 220050);
  EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, WaitForAnotherRoutineAndItsStop) {
  auto sleeper = [](double seconds) -> Routine { co_await Wait::Seconds(seconds); };
  auto waiter = [](RoutineTest& t, const RoutineHandle& other, std::string name) -> Routine {
    // The handle is taken by reference and is still empty when the waiter starts. This wait lets
    // the test assign it before it is read.
    co_await Wait::NextFrame();
    co_await Wait::For(other);
    t.Note(name);
  };
  // The waiters come first in start order, so they are looked at before the routine they
  // wait for finishes in the same pass.
  RoutineHandle shortOne;
  RoutineHandle longOne;
  scheduler.Start(waiter(*this, shortOne, "short finished"), &owner);
  scheduler.Start(waiter(*this, longOne, "long stopped"), &owner);
  shortOne = scheduler.Start(sleeper(0.02), &owner);
  longOne = scheduler.Start(sleeper(100.0), &owner);
  // 0.02 s is longer than one frame of 1/60 s, so the sleeper ends in frame 2, and its waiter must
  // go on in that frame too.
  Frames(2);
  EXPECT_EQ(log.back(), "short finished 2");
  scheduler.Stop(longOne);
  Frame();
  EXPECT_EQ(log.back(), "long stopped 3");
}

TEST_F(RoutineTest, StopByHandleDestroysTheFrameAndItsWaitingChild) {
  bool parentGone = false;
  bool childGone = false;
  bool resumed = false;
  auto child = [](bool& gone) -> Routine {
    FrameGuard guard(gone);
    co_await Wait::Seconds(1.0);
  };
  auto parent = [child](bool& gone, bool& childFlag, bool& after) -> Routine {
    FrameGuard guard(gone);
    co_await child(childFlag);
    after = true;
  };
  const RoutineHandle handle = scheduler.Start(parent(parentGone, childGone, resumed), &owner);
  Frames(3);
  scheduler.Stop(handle);
  // Both frames are gone as soon as Stop returns, with no further Frame call.
  EXPECT_TRUE(parentGone);
  EXPECT_TRUE(childGone);
  EXPECT_FALSE(handle.IsRunning());
  // Two seconds of game time, well past the child's wait of 1 s, so a leftover timer would have
  // had its chance to resume the parent.
  Frames(120);
  EXPECT_FALSE(resumed);
  scheduler.Stop(handle);  // a stopped routine's handle stays safe
  EXPECT_EQ(scheduler.RunningCount(), 0u);
}

TEST_F(RoutineTest, StopOwnedByStopsOnlyThatOwnersRoutines) {
  int ticksMine = 0;
  int ticksOther = 0;
  auto ticker = [](int& n) -> Routine {
    for (;;) {
      co_await Wait::NextFrame();
      ++n;
    }
  };
  const RoutineHandle mine = scheduler.Start(ticker(ticksMine), &owner);
  const RoutineHandle theirs = scheduler.Start(ticker(ticksOther), &otherOwner);
  Frames(2);
  scheduler.StopOwnedBy(&owner);
  Frames(2);
  // The stopped ticker keeps its two ticks, while the other owner's ticker goes on to four.
  EXPECT_EQ(ticksMine, 2);
  EXPECT_EQ(ticksOther, 4);
  EXPECT_FALSE(mine.IsRunning());
  EXPECT_TRUE(theirs.IsRunning());
}

TEST_F(RoutineTest, StopDuringATweenWaitWhileTheTweenIsKilledLater) {
  bool gone = false;
  const TweenHandle tween = tweens.ToFloat([] { return 0.0f; }, [](float) {}, 1.0f, 5.0);
  auto routine = [](bool& flag, TweenHandle t) -> Routine {
    FrameGuard guard(flag);
    co_await Wait::For(t);
  };
  const RoutineHandle handle = scheduler.Start(routine(gone, tween), &owner);
  Frame();
  // The routine is destroyed while its tween is still active. The later Kill and frame must not
  // reach for the destroyed frame.
  scheduler.StopOwnedBy(&owner);
  EXPECT_TRUE(gone);
  tween.Kill();
  Frame();
  EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, RoutineThatStopsItselfRunsToItsNextWaitAndEnds) {
  bool gone = false;
  bool afterWait = false;
  RoutineHandle self;
  auto routine = [](RoutineTest& t, RoutineHandle& me, bool& flag, bool& after) -> Routine {
    FrameGuard guard(flag);
    // Needed before the stop: self gets its value only when Start returns, which happens at this
    // first wait.
    co_await Wait::NextFrame();
    // The routine is running on its own frame, so the frame cannot be destroyed here. The stop
    // takes effect at the next wait.
    t.scheduler.Stop(me);
    t.Note("still running");
    co_await Wait::Until([] { return true; });  // would not wait, but the routine is stopping
    after = true;
  };
  self = scheduler.Start(routine(*this, self, gone, afterWait), &owner);
  Frame();
  EXPECT_TRUE(gone);
  EXPECT_FALSE(afterWait);
  EXPECT_FALSE(self.IsRunning());
  EXPECT_EQ(log.back(), "still running 1");
}

TEST_F(RoutineTest, RoutineMayStopAnotherAndItsOwnStarter) {
  bool victimGone = false;
  bool starterGone = false;
  bool starterResumed = false;
  auto victim = [](bool& flag) -> Routine {
    FrameGuard guard(flag);
    co_await Wait::Seconds(10.0);
  };
  const RoutineHandle victimHandle = scheduler.Start(victim(victimGone), &otherOwner);
  // The starter starts a routine that at once stops the victim and the starter, which is
  // on the stack at that moment.
  auto stopper = [](RoutineTest& t, RoutineHandle target) -> Routine {
    t.scheduler.Stop(target);
    t.scheduler.StopOwnedBy(&t.owner);
    co_return;
  };
  auto starter = [stopper](RoutineTest& t, RoutineHandle target, bool& flag,
                           bool& resumed) -> Routine {
    FrameGuard guard(flag);
    co_await Wait::NextFrame();
    // Started under the other owner, so StopOwnedBy(&owner) hits the starter but not the stopper
    // that is calling it.
    t.scheduler.Start(stopper(t, target), &t.otherOwner);
    // The starter was stopped while on the stack, so it ends here, still within the same frame,
    // and its guard has fired when Frame returns.
    co_await Wait::NextFrame();
    resumed = true;
  };
  scheduler.Start(starter(*this, victimHandle, starterGone, starterResumed), &owner);
  Frame();
  EXPECT_TRUE(victimGone);
  EXPECT_TRUE(starterGone);
  Frames(2);
  EXPECT_FALSE(starterResumed);
  EXPECT_EQ(scheduler.RunningCount(), 0u);
}

TEST_F(RoutineTest, HandlesOutliveTheScheduler) {
  bool gone = false;
  RoutineHandle handle;
  {
    GameClock ownClock;
    RoutineScheduler own(ownClock);
    auto routine = [](bool& flag) -> Routine {
      FrameGuard guard(flag);
      co_await Wait::NextFrame();
    };
    // The handle lives outside the block, so it is queried after its scheduler has been destroyed
    // along with the waiting routine.
    handle = own.Start(routine(gone), &owner);
  }
  EXPECT_TRUE(gone);
  EXPECT_FALSE(handle.IsRunning());
}

}  // namespace
}  // namespace vantrel
