/*
 * Drags lines at moments when the board must refuse them and checks that neither the tiles nor the
 * digits, score or turns change. Most tests take a snapshot of the digits, feed pointer input
 * frame by frame, then compare once the board has settled. The moments covered are the countdown,
 * the first frame of each new showing, the time after the last turn and a drag still held when the
 * clock ends. Giving up during the last cascade is checked as well, since the game must then still
 * count as completed.
 */
#include <functional>

#include "flow_fixture.h"
#include "modes/turn_counter.h"
#include "platform/engine/camera.h"

namespace vantrel::testing {
namespace {

// When the board takes moves: never while it is hidden or growing back from nothing, and
// never again once the game is over.
class BoardInputFlowTest : public FlowTest {
 protected:
  // Copies the digits by value, so the result stays a valid baseline while later frames change the
  // board.
  PlainBoard Model() const {
    PlainBoard model{};
    for (int x = 0; x < BOARD_SIZE; ++x) {
      for (int y = 0; y < BOARD_SIZE; ++y) model[x][y] = Digit(x, y);
    }
    return model;
  }

  // Every tile object stands on its own cell: no line follows the pointer.
  bool TilesOnTheirCells() const {
    for (int x = 0; x < BOARD_SIZE; ++x) {
      for (int y = 0; y < BOARD_SIZE; ++y) {
        const Vector3 at = Tiles().activeTileObjects()[x][y]->transform().localPosition();
        // The comparison is exact, so even a fraction of a cell of drag counts as movement.
        if (at != Vector3{static_cast<float>(x), static_cast<float>(y), 0.0f}) return false;
      }
    }
    return true;
  }

  // Zero means that no tile can be hit by the pointer; each enabled collider adds one.
  int TileCollidersOn() const {
    int on = 0;
    for (const auto& column : Tiles().activeTileObjects()) {
      for (const SceneObject* tile : column) on += tile->GetComponent<BoxCollider>()->enabled();
    }
    return on;
  }

  // The frame the board has been switched back on and has not begun to grow yet.
  bool SwitchedOnStillCollapsed() const {
    const SceneObject& tile = *Tiles().activeTileObjects()[3][3];
    // Both halves are needed: the collider also stays on once the board is fully grown, and only a
    // scale of exactly zero marks the frame before growth. One tile stands for the whole board.
    return tile.GetComponent<BoxCollider>()->enabled() && tile.transform().localScale().x == 0.0f;
  }

  // Presses at a world point and starts the drag in the same frame, drags `cells` down over
  // `moveFrames` more frames and lets go, checking after every frame that nothing moved.
  void DragExpectingNothingToFollow(Vector2 from, float cells, int moveFrames) {
    const Camera& camera = *harness.engine().mainCamera();
    const auto screen = [&](Vector2 world) {
      return camera.WorldToScreenPoint({world.x, world.y, 0.0f}).xy();
    };
    // Press and first move are queued before a single step, so the drag begins in the very frame
    // of the press, leaving the board no frame in between to change state.
    harness.PressScreen(screen(from));
    harness.MoveScreen(screen(from + Vector2{0.0f, -0.2f}));
    harness.Step();
    EXPECT_TRUE(TilesOnTheirCells());
    for (int i = 1; i <= moveFrames; ++i) {
      // The offset grows evenly: 2.5 cells over 4 frames gives 0.625, 1.25, 1.875 and 2.5 down.
      harness.MoveScreen(screen(from + Vector2{0.0f, -cells * static_cast<float>(i) / moveFrames}));
      harness.Step();
      EXPECT_TRUE(TilesOnTheirCells())
          << "frame " << i << " of the drag from " << from.x << ", " << from.y;
    }
    // Nothing is checked after the release, so the caller must compare the digits to see that no
    // move was played.
    harness.ReleaseScreen(screen(from + Vector2{0.0f, -cells}));
    harness.Step();
  }
};

TEST_F(BoardInputFlowTest, TheHiddenBoardTakesNoDragDuringTheCountdown) {
  Open(GameMode::LimitedTurns);
  const PlainBoard before = Model();
  // Three points lie on cells and two outside the 0 to 6 range, so presses beside the board are
  // covered too.
  const Vector2 anywhere[] = {
      {3.0f, 3.0f}, {6.0f, 6.0f}, {0.0f, 0.0f}, {-2.0f, 9.0f}, {5.5f, 11.0f}};
  int drags = 0;
  // Each drag takes six frames: one to start, four to move and one to let go. Readiness is only
  // tested between drags, so the last one may run past the end of the countdown. The limit of 40
  // ends the loop if the countdown never does.
  while (!Game()->ready->ready && drags < 40) {
    EXPECT_EQ(TileCollidersOn(), 0);
    DragExpectingNothingToFollow(anywhere[drags % 5], 1.0f + 0.5f * (drags % 4), 4);
    ++drags;
  }
  ASSERT_TRUE(Game()->ready->ready);
  // Guards against a countdown so short that the loop proved almost nothing.
  EXPECT_GT(drags, 5);
  StepUntilBoardWaits();
  EXPECT_EQ(Model(), before);
  EXPECT_EQ(SafeMemory::GetInt("score"), 0);
  EXPECT_EQ(SafeMemory::GetInt("turns"), TurnCounter::INITIAL_TURNS);
  EXPECT_EQ(watch.Summary().moves, 0);
}

// The board is shown again after the countdown, a closed menu and the dead-board notice.
enum class ReShow { CountdownEnd, MenuClose, DeadBoardNoticeEnd };

class ReShowTest : public BoardInputFlowTest, public ::testing::WithParamInterface<ReShow> {
 protected:
  // Brings the game to the frame before the board is shown again.
  void Lead() {
    switch (GetParam()) {
      case ReShow::CountdownEnd:
        Open(GameMode::TimeAttack);
        return;
      case ReShow::MenuClose:
        Open(GameMode::TimeAttack);
        StepUntilBoardWaits();
        ASSERT_TRUE(harness.ClickButton("MenuBtn"));
        // The menu must be fully open and at rest before the second click, which closes it and
        // brings the board back.
        ASSERT_TRUE(harness.StepUntil([this] { return Menu().open && !Menu().menuToggles; }, 240));
        ASSERT_TRUE(harness.ClickButton("MenuBtn"));
        return;
      case ReShow::DeadBoardNoticeEnd:
        Open(GameMode::LimitedTurns);
        StepUntilBoardWaits();
        // The board made with false still has the column 2 move, but its cascade ends with no move
        // left, which raises the notice.
        Load(MakeKnownBoard(false));
        Drag(2, 3, true, -1.0f, 6);
        ASSERT_TRUE(harness.StepUntil([this] { return Game()->deadBoard->isShowing; }, 900));
        return;
    }
  }
};

TEST_P(ReShowTest, TheFirstFrameOfTheBoardShownAgainTakesNoDrag) {
  Lead();
  ASSERT_TRUE(harness.StepUntil([this] { return SwitchedOnStillCollapsed(); }, 900));
  // The baseline is taken only now because in the dead-board case a cascade has already changed
  // the digits and the score.
  const PlainBoard before = Model();
  const std::int32_t score = SafeMemory::GetInt("score");
  DragExpectingNothingToFollow({3.0f, 3.0f}, 1.0f, 5);
  StepUntilBoardWaits();
  EXPECT_EQ(Model(), before);
  EXPECT_EQ(SafeMemory::GetInt("score"), score);
  EXPECT_FALSE(Board().isDestroying());
}

// The result becomes part of the test's name, which GoogleTest limits to letters, digits and
// underscores.
std::string ReShowName(const ::testing::TestParamInfo<ReShow>& shown) {
  switch (shown.param) {
    case ReShow::CountdownEnd:
      return "CountdownEnd";
    case ReShow::MenuClose:
      return "MenuClose";
    case ReShow::DeadBoardNoticeEnd:
      return "DeadBoardNoticeEnd";
  }
  return "Unknown";
}

INSTANTIATE_TEST_SUITE_P(EveryShowing, ReShowTest,
                         ::testing::Values(ReShow::CountdownEnd, ReShow::MenuClose,
                                           ReShow::DeadBoardNoticeEnd),
                         ReShowName);

TEST_F(BoardInputFlowTest, AfterTheLastTurnNoMoveIsPlayedAgain) {
  Open(GameMode::LimitedTurns);
  StepUntilBoardWaits();
  Load(MakeKnownBoard(true));
  // One turn is left, so the next matching drag ends the game at once while its cascade still
  // runs.
  SafeMemory::SetInt("turns", 1);
  Drag(2, 3, true, -1.0f, 6);
  ASSERT_TRUE(Tracker().gameOver);
  // Waits for the cascade alone, since the board takes no input again after the last turn. The
  // score read next is therefore final.
  ASSERT_TRUE(harness.StepUntil([this] { return !Board().isDestroying(); }, 1200));
  const std::int32_t score = SafeMemory::GetInt("score");
  EXPECT_EQ(TileCollidersOn(), 0);

  // Column 6 up by three cells would line up 7 8 9 along the top row.
  const PlainBoard before = Model();
  Drag(6, 3, true, 3.0f, 6);
  EXPECT_FALSE(Board().isDestroying());
  ASSERT_TRUE(harness.StepUntil([this] { return FinalScoreShown(); }, 600));
  // The same drag is tried again with the final score on show, and the extra frames give a late
  // effect time to appear.
  Drag(6, 3, true, 3.0f, 6);
  harness.Step(60);

  EXPECT_EQ(Model(), before);
  EXPECT_EQ(SafeMemory::GetInt("score"), score);
  EXPECT_EQ(SafeMemory::GetInt("turns"), 0);
  EXPECT_EQ(TileCollidersOn(), 0);
  EXPECT_EQ(Menu().scoreEndTxt->GetComponent<TextLabel>()->text,
            "Score:\n" + std::to_string(score));
  services.PumpAll();
  ASSERT_EQ(services.scoreReports.size(), 1u);
  EXPECT_EQ(services.scoreReports[0].score, score);
}

TEST_F(BoardInputFlowTest, GivingUpAfterTheLastTurnLeavesTheGameFinished) {
  Open(GameMode::LimitedTurns);
  StepUntilBoardWaits();
  Load(MakeKnownBoard(true));
  SafeMemory::SetInt("turns", 1);
  // Read before the last move, so the reward for this game is the only difference expected later.
  const std::int32_t balance = Currency::GetBalance();
  Drag(2, 3, true, -1.0f, 6);
  ASSERT_TRUE(Tracker().gameOver);
  ASSERT_TRUE(Board().isDestroying());
  // The first press only turns the button into "Give Up"; the second one confirms it.
  ASSERT_TRUE(harness.ClickButton("EndGameBtn"));
  EXPECT_EQ(harness.LabelText("EndGameBtn"), "Give Up");
  ASSERT_TRUE(harness.ClickButton("EndGameBtn"));
  ASSERT_TRUE(harness.StepUntil([this] { return FinalScoreShown(); }, 1200));

  const std::int32_t score = SafeMemory::GetInt("score");
  // The turns ran out before the confirmation, so the game ends as completed and not as given up.
  EXPECT_FALSE(Game()->modes->playerGaveUp);
  EXPECT_EQ(watch.Summary().endedBy, "turns");
  std::vector<ProgressionEvent> endings;
  for (const ProgressionEvent& e : Events<ProgressionEvent>()) {
    if (e.status != ProgressionStatus::Start) endings.push_back(e);
  }
  ASSERT_EQ(endings.size(), 1u);
  EXPECT_EQ(endings[0].status, ProgressionStatus::Complete);
  services.PumpAll();
  ASSERT_EQ(services.scoreReports.size(), 1u);
  EXPECT_EQ(services.scoreReports[0].score, score);
  // Integer division comes first, so only full thousands pay: a score of 2750 gives 2 * 5 = 10.
  EXPECT_EQ(Currency::GetBalance(), balance + score / 1000 * 5);
}

TEST_F(BoardInputFlowTest, ADragHeldWhileTheClockRunsOutIsNotPlayed) {
  Open(GameMode::TimeAttack);
  StepUntilBoardWaits();
  Load(MakeKnownBoard(true));
  // The clock counts tenths of a second, so 0.2 s is left.
  SafeMemory::SetInt("time", 2);
  const PlainBoard before = Model();
  // The matching move of the known board, held past the end of the clock.
  const Vector2 from = TileWorld(2, 3);
  ASSERT_TRUE(harness.PressWorld(from));
  harness.Step();
  for (int i = 1; i <= 5; ++i) {
    ASSERT_TRUE(harness.MoveWorld(from + Vector2{0.0f, -0.2f * static_cast<float>(i)}));
    harness.Step();
  }
  ASSERT_TRUE(harness.StepUntil([this] { return Tracker().gameOver; }, 60));
  harness.Step(5);
  // The line has been a whole cell down, in the matching place, since before the clock ended; only
  // the release comes too late.
  ASSERT_TRUE(harness.ReleaseWorld(from + Vector2{0.0f, -1.0f}));
  harness.Step();

  EXPECT_FALSE(Board().isDestroying());
  EXPECT_EQ(Model(), before);
  EXPECT_TRUE(TilesOnTheirCells());
  ASSERT_TRUE(harness.StepUntil([this] { return FinalScoreShown(); }, 600));
  EXPECT_EQ(SafeMemory::GetInt("score"), 0);
  EXPECT_EQ(Menu().scoreEndTxt->GetComponent<TextLabel>()->text, "Score:\n0");
}

}  // namespace
}  // namespace vantrel::testing
