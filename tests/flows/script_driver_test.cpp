/*
 * Plays short scripts against the running game and checks what each one did: its exit status,
 * error text, dumps and frame count, then the game itself. Most tests go through Play, which runs
 * the script on the fixed clock, so frame counts are exact, and the same game carries on from one
 * Play to the next. The last test builds the driver itself, to feed it lines through a pipe.
 */
#include "app/script_driver.h"

#include <cstdio>
#include <fstream>

#include "platform/engine/ui_rect.h"
#include "script_fixture.h"

namespace vantrel::testing {
namespace {

TEST_F(ScriptDriverTest, ADragPlaysAMoveThroughTheTilesAFifthOfACellAFrame) {
  Load(MakeKnownBoard(true));
  const Outcome outcome = Play("drag 2 3 0 -1\n");
  EXPECT_EQ(outcome.status, 0) << outcome.errors;
  // The press, five steps and the release.
  EXPECT_EQ(outcome.frames, 7);
  EXPECT_TRUE(Board().isDestroying());
  EXPECT_EQ(SafeMemory::GetInt("turns"), 19);
}

TEST_F(ScriptDriverTest, APressMovesAndAReleasePacedByTheScriptMakeTheSameMove) {
  Load(MakeKnownBoard(true));
  // The two moves add up, -0.4 - 0.6 = -1, to one whole cell down, and the pointer stays pressed
  // through the half second between them.
  const Outcome outcome = Play("press-at 2 3\nmove-by 0 -0.4\nwait 0.5\nmove-by 0 -0.6\nrelease\n");
  EXPECT_EQ(outcome.status, 0) << outcome.errors;
  EXPECT_TRUE(Board().isDestroying());
  EXPECT_EQ(SafeMemory::GetInt("turns"), 19);
}

TEST_F(ScriptDriverTest, TheMenuOpensByClickAndKeyAndLosingFocus) {
  // Each wait of a second lets the menu finish moving before its dump. The click opens it, Escape
  // closes it and the lost focus opens it again.
  const Outcome outcome = Play(
      "click MenuBtn\nwait 1\ndump\n"
      "key Escape\nwait 1\ndump\n"
      "focus lost\nwait 1\ndump\nfocus gained\n");
  EXPECT_EQ(outcome.status, 0) << outcome.errors;
  ASSERT_EQ(outcome.dumps.size(), 3u);
  // The menu's buttons are shown only while it is open.
  EXPECT_TRUE(Has(outcome.dumps[0], "\"RestartBtnTxt\":\"Restart\""));
  EXPECT_FALSE(Has(outcome.dumps[1], "RestartBtnTxt"));
  EXPECT_TRUE(Has(outcome.dumps[2], "\"RestartBtnTxt\":\"Restart\""));
  EXPECT_TRUE(Menu().open);
}

TEST_F(ScriptDriverTest, WaitUntilGoesOnOnceTheObjectIsWhollyInTheWindow) {
  const Outcome outcome = Play("key Escape\nwait-until RestartBtn\n");
  EXPECT_EQ(outcome.status, 0) << outcome.errors;
  // Sliding in from the right: shown before the slide has ended.
  EXPECT_LT(outcome.frames, 60);
  const Rect rect = PlaceOnCanvas(*harness.Find("RestartBtn")).rect;
  EXPECT_GE(rect.x, 0.0f);
  EXPECT_LE(rect.x + rect.width, Screen::kReferenceWidth);
  // The menu is still opening, so the wait ended on the button's place and not on the end of the
  // animation.
  EXPECT_TRUE(Menu().menuToggles);
}

TEST_F(ScriptDriverTest, AnObjectAlreadyShownTakesNoFrame) {
  const Outcome outcome = Play("wait-until MenuBtn\nwait-until Tile (3, 4)\nwait 0\ndump\n");
  EXPECT_EQ(outcome.status, 0) << outcome.errors;
  EXPECT_EQ(outcome.frames, 0);
  EXPECT_EQ(outcome.dumps.size(), 1u);
}

TEST_F(ScriptDriverTest, WaitUntilGivesUpAfterThirtySecondsOfGameTime) {
  const double start = harness.engine().time();
  const Outcome outcome = Play("wait 0.5\n\nwait-until RestartBtn\ndump\n");
  EXPECT_EQ(outcome.status, 2);
  EXPECT_EQ(outcome.errors,
            "vantrel: script line 3: timed out after 30 s waiting for RestartBtn\n");
  EXPECT_TRUE(outcome.dumps.empty());
  EXPECT_NEAR(harness.engine().time() - start, 30.5, 0.05);
}

TEST_F(ScriptDriverTest, ABadLineStopsTheScriptBeforeAnythingAfterIt) {
  Load(MakeKnownBoard(true));
  const Outcome outcome = Play("# a move that is never made\nwait 0.1\njump 3\ndrag 2 3 0 -1\n");
  EXPECT_EQ(outcome.status, 2);
  EXPECT_EQ(outcome.errors, "vantrel: script line 3: unknown command 'jump'\n");
  // 0.1 s at 60 frames a second: the wait before the bad line has run, so lines are judged as they
  // are reached.
  EXPECT_EQ(outcome.frames, 6);
  EXPECT_EQ(SafeMemory::GetInt("turns"), 20);
}

TEST_F(ScriptDriverTest, AClickNeedsExactlyOneActiveObjectOfItsName) {
  Outcome outcome = Play("click NoSuchBtn\n");
  EXPECT_EQ(outcome.status, 2);
  EXPECT_EQ(outcome.errors, "vantrel: script line 1: no active object is named NoSuchBtn\n");
  // The menu's buttons are there, but inactive while it is closed.
  outcome = Play("wait 0.1\nclick RestartBtn\n");
  EXPECT_EQ(outcome.errors, "vantrel: script line 2: no active object is named RestartBtn\n");

  Menu().sceneObject().CreateChild("MenuBtn");
  outcome = Play("click MenuBtn\n");
  EXPECT_EQ(outcome.status, 2);
  EXPECT_EQ(outcome.errors, "vantrel: script line 1: 2 active objects are named MenuBtn\n");
  EXPECT_FALSE(Menu().menuToggles || Menu().open);
}

TEST_F(ScriptDriverTest, AKeyArrivesWithItsModifiers) {
  const Outcome outcome = Play("key Ctrl+Shift+P\n");
  EXPECT_EQ(outcome.status, 0) << outcome.errors;
  EXPECT_EQ(outcome.frames, 1);
  // Play takes no step after the last frame, so the key still counts as down. It is looked up by
  // its lower-case letter, with Shift told apart as a modifier.
  EXPECT_TRUE(
      harness.engine().input().GetKeyDown(static_cast<Key>('p'), {.shift = true, .ctrl = true}));
}

TEST_F(ScriptDriverTest, QuitEndsTheRunAndNothingAfterItIsRead) {
  const Outcome outcome = Play("dump\nquit\njump\ndump\n");
  EXPECT_EQ(outcome.status, 0) << outcome.errors;
  EXPECT_EQ(outcome.dumps.size(), 1u);
  EXPECT_EQ(outcome.frames, 0);
}

// On the real clock the game runs on while the next line has not come.
TEST_F(ScriptDriverTest, OnTheRealClockFramesRunWhileNoLineHasCome) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  Capture out;
  Capture err;
  ScriptDriver driver(harness.engine(), std::make_unique<ScriptLines>(ends[0]), false, out.file(),
                      err.file());
  // The pipe is open but empty, so each call must return without waiting for a line.
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(driver.BeforeFrame());
  const std::string lines = "dump\nquit\n";
  ASSERT_EQ(::write(ends[1], lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
  // Both lines are there by now, and one call runs them: it writes the dump, meets quit and
  // returns false.
  EXPECT_FALSE(driver.BeforeFrame());
  EXPECT_EQ(driver.exitStatus(), 0);
  EXPECT_EQ(Lines(out.text()).size(), 1u);
  ::close(ends[1]);
}

}  // namespace
}  // namespace vantrel::testing
