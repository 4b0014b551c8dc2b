/*
 * Drives the board through whole cascades, frame by frame, and checks both the scene objects and
 * the digits in the model. A cascade goes from shaking to exploding tiles, then a fall, then a
 * snap-back in which the objects return to their own cells and take new digits, and last the
 * growth of the refilled queue tiles. Tests usually step until one stage is active, look at it or
 * disturb it with the menu or by hiding the board, and then run to the end. The stages' sequences,
 * the menu flags and the stored values are shared through the fixture, so the order of the steps
 * within a test matters.
 */
#include "board/board_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "board/tile_view.h"
#include "board_test_scene.h"

namespace vantrel::testing {
namespace {

// Takes the column first and then the place in the queue, counted upwards from the cell just above
// the board: place k rests at height 7 + k.
SceneObject& Queue(const TileView& tiles, int x, int k) {
  return *tiles.prophecyTileObjects()[x][k];
}

// Compares width and height and leaves out depth, which stays 1 even for queue tiles drawn at 0.6.
void ExpectSize(const SceneObject& object, float size) {
  const Vector3 s = object.transform().localScale();
  EXPECT_FLOAT_EQ(s.x, size) << object.name();
  EXPECT_FLOAT_EQ(s.y, size) << object.name();
}

// Fixes the names as well as the places, for objects are looked up by them: place 4 of a queue
// lies at 7 + 4 = 11, and the two ghosts lie one cell beyond either end of the board, at 7 and -1.
TEST_F(BoardTest, SetUpNamesPlacesAndSizesEveryObject) {
  SceneObject& tile = Tile(3, 5);
  EXPECT_EQ(tile.name(), "Tile (3, 5)");
  EXPECT_EQ(tile.transform().localPosition(), (Vector3{3.0f, 5.0f, 0.0f}));
  EXPECT_EQ(Text(tile), "9");
  const auto& overrides =
      TileParts::LabelObject(tile)->GetComponent<TextLabel>()->propertyOverrides();
  EXPECT_EQ(overrides.outlineColor, materials[9]->outlineColor);
  EXPECT_EQ(overrides.underlayColor, materials[9]->underlayColor);
  EXPECT_EQ(Text(Tile(1, 1)), "2");

  SceneObject& queue = Queue(*tileView, 2, 4);
  EXPECT_EQ(queue.name(), "Prophecy Tile (2, 4)");
  EXPECT_EQ(queue.transform().localPosition(), (Vector3{2.0f, 11.0f, 0.0f}));
  EXPECT_EQ(queue.transform().localScale(), (Vector3{0.6f, 0.6f, 1.0f}));

  EXPECT_EQ(tileView->ghostTiles()[0]->name(), "Tile (0, 0) Ghost");
  EXPECT_EQ(tileView->ghostTiles()[0]->transform().localPosition(), (Vector3{0.0f, 7.0f, 0.0f}));
  EXPECT_EQ(tileView->ghostTiles()[1]->name(), "Tile (0, 6) Ghost");
  EXPECT_EQ(tileView->ghostTiles()[1]->transform().localPosition(), (Vector3{0.0f, -1.0f, 0.0f}));
  for (SceneObject* ghost : tileView->ghostTiles()) {
    EXPECT_EQ(ghost->transform().localScale(), TileView::ACTIVE_SIZE);
  }
  EXPECT_EQ(SafeMemory::GetInt("score"), 0);
}

// A shift to try, the line it turns, and the order expected there afterwards.
struct ShiftCase {
  const char* name;
  std::function<void(TileView&)> shift;
  int number;
  bool isColumn;
  // Which original element of the line stands at each index afterwards.
  std::array<int, BOARD_SIZE> from;
};

// Shift distances wrap around the seven cells: 8 and -6 both come to 1. For "row right 3", index 0
// must then hold the tile from index 4, since 0 - 3 wraps to 4.
TEST_F(BoardTest, ShiftsRotateOnlyTheirLine) {
  const std::vector<ShiftCase> cases = {
      {"insert first",
       [](TileView& b) { b.ShiftInsert(2, true, true); },
       2,
       true,
       {1, 2, 3, 4, 5, 6, 0}},
      {"insert last",
       [](TileView& b) { b.ShiftInsert(2, false, true); },
       2,
       true,
       {6, 0, 1, 2, 3, 4, 5}},
      {"row left", [](TileView& b) { b.ShiftBy(4, -1, false); }, 4, false, {1, 2, 3, 4, 5, 6, 0}},
      {"row right 3", [](TileView& b) { b.ShiftBy(4, 3, false); }, 4, false, {4, 5, 6, 0, 1, 2, 3}},
      {"column 8 is 1", [](TileView& b) { b.ShiftBy(1, 8, true); }, 1, true, {6, 0, 1, 2, 3, 4, 5}},
      {"column -6 is 1",
       [](TileView& b) { b.ShiftBy(1, -6, true); },
       1,
       true,
       {6, 0, 1, 2, 3, 4, 5}},
  };
  // The cases run one after another on the same board, so each is compared with the state just
  // before it and not with the first layout.
  for (const ShiftCase& c : cases) {
    const auto before = tileView->activeTileObjects();
    c.shift(*tileView);
    for (int x = 0; x < BOARD_SIZE; ++x) {
      for (int y = 0; y < BOARD_SIZE; ++y) {
        // Off the shifted line the expected source is the cell itself; on it, one coordinate is
        // kept and the other is looked up in the table.
        const int along = c.isColumn ? y : x;
        const bool inLine = (c.isColumn ? x : y) == c.number;
        const int ox = c.isColumn || !inLine ? x : c.from[along];
        const int oy = !c.isColumn || !inLine ? y : c.from[along];
        EXPECT_EQ(tileView->activeTileObjects()[x][y], before[ox][oy])
            << c.name << " at " << x << "," << y;
      }
    }
  }
}

// Follows one fall in full. Three cells take sqrt(3) * 0.5, about 0.87 seconds, so the time grows
// with the root of the distance.
TEST_F(BoardTest, ThreeTilesOfOneColumnFallThreeCellsAndTheQueueRefills) {
  StartCascade({{3, 0}, {3, 1}, {3, 2}}, true);
  ASSERT_TRUE(harness.StepUntil([&] { return cascade->fallingSequence().IsActive(); }, 300));
  EXPECT_NEAR(cascade->fallingSequence().Duration(), std::sqrt(3.0) * 0.5, 1e-6);

  // Jumps to the end of the fall, so the landing places can be read before the next frame puts the
  // objects back.
  cascade->fallingSequence().Complete();
  for (int y = 3; y < BOARD_SIZE; ++y) {
    EXPECT_FLOAT_EQ(Tile(3, y).transform().localPosition().y, static_cast<float>(y - 3));
  }
  EXPECT_FLOAT_EQ(Tile(2, 4).transform().localPosition().y, 4.0f);
  // The three lowest queue tiles land on the board at full size. The last two land at heights 7
  // and 8, which are queue places 0 and 1, and so have the sizes 1.0 and 0.9 of those places.
  const std::array<float, PROPHECY_HEIGHT> landed{1.0f, 1.0f, 1.0f, 1.0f, 0.9f};
  for (int k = 0; k < PROPHECY_HEIGHT; ++k) {
    EXPECT_FLOAT_EQ(Queue(*tileView, 3, k).transform().localPosition().y,
                    static_cast<float>(4 + k));
    ExpectSize(Queue(*tileView, 3, k), landed[k]);
  }

  // The objects go back to their own cells and the digits move instead, so the picture stays the
  // same while each object keeps its cell.
  harness.Step();  // snap-back, model update and relabelling in one frame
  for (int k = 0; k < PROPHECY_HEIGHT; ++k) {
    EXPECT_FLOAT_EQ(Queue(*tileView, 3, k).transform().localPosition().y,
                    static_cast<float>(7 + k));
  }
  ExpectSize(Queue(*tileView, 3, 0), 1.0f);
  ExpectSize(Queue(*tileView, 3, 1), 0.9f);
  // Three tiles left the queue, so its top three places hold new ones, which start at size 0 and
  // grow during the sequence checked below.
  for (int k = 2; k < PROPHECY_HEIGHT; ++k) ExpectSize(Queue(*tileView, 3, k), 0.0f);
  ExpectSize(Queue(*tileView, 2, 4), 0.6f);
  EXPECT_NEAR(cascade->scalingHiddenSequence().Duration(), 0.1, 1e-9);
  for (int y = 4; y < BOARD_SIZE; ++y) EXPECT_EQ(Text(Tile(3, y)), "5");
  // The 9 that stood at height 6 has come down three cells; the 5s above it came from the queue.
  EXPECT_EQ(Text(Tile(3, 3)), "9");

  ASSERT_TRUE(RunUntilCascadeEnds());
  for (int k = 0; k < PROPHECY_HEIGHT; ++k) {
    ExpectSize(Queue(*tileView, 3, k), TileView::ProphecyRestSize(k).x);
  }
  ExpectBoardAtRest();
  EXPECT_EQ(SafeMemory::GetInt("score"), 30);
  EXPECT_EQ(SafeMemory::GetInt("combo"), 1);
  EXPECT_TRUE(CollidersEnabled());
}

// Each of the three columns loses one tile, so the fall is one cell and takes 0.5 seconds. Columns
// 1, 3, 4 and 5 must keep their places and their queue sizes.
TEST_F(BoardTest, OneTileInEachOfThreeColumnsMovesOnlyThoseColumns) {
  StartCascade({{0, 5}, {2, 5}, {6, 0}}, true);
  ASSERT_TRUE(harness.StepUntil([&] { return cascade->fallingSequence().IsActive(); }, 300));
  EXPECT_NEAR(cascade->fallingSequence().Duration(), 0.5, 1e-6);
  cascade->fallingSequence().Complete();
  EXPECT_FLOAT_EQ(Tile(0, 6).transform().localPosition().y, 5.0f);
  // The gap in column 6 is at the bottom, so its tile at height 1 falls; column 1, checked next,
  // lost nothing.
  EXPECT_FLOAT_EQ(Tile(6, 1).transform().localPosition().y, 0.0f);
  EXPECT_FLOAT_EQ(Tile(1, 6).transform().localPosition().y, 6.0f);
  EXPECT_FLOAT_EQ(Queue(*tileView, 1, 0).transform().localPosition().y, 7.0f);
  harness.Step();
  for (int x : {0, 2, 6}) ExpectSize(Queue(*tileView, x, 4), 0.0f);
  for (int x : {1, 3, 4, 5}) ExpectSize(Queue(*tileView, x, 4), 0.6f);
  // This digit came from place 4 and took the size of place 3 during the fall, so just the topmost
  // place is left to grow.
  ExpectSize(Queue(*tileView, 0, 3), 0.7f);
  ASSERT_TRUE(RunUntilCascadeEnds());
}

// The flag on the mover marks the moment when the tiles burst: their label and border are hidden,
// the effect plays, and the fall must not have started yet.
TEST_F(BoardTest, FallStartsOnlyAfterTheExplosionsHaveStopped) {
  StartCascade({{3, 0}, {3, 1}, {3, 2}}, true);
  ASSERT_TRUE(harness.StepUntil([&] { return Mover(3, 0).tileToRemove; }, 300));
  EXPECT_FALSE(cascade->fallingSequence().IsActive());
  auto effect = [&](int y) {
    return TileParts::BurstObject(Tile(3, y))->GetComponent<ParticleSystem>();
  };
  EXPECT_TRUE(effect(0)->isPlaying());
  EXPECT_FALSE(TileParts::LabelObject(Tile(3, 0))->GetComponent<TextLabel>()->enabled());
  EXPECT_FALSE(TileParts::BorderObject(Tile(3, 0))->GetComponent<SpriteRenderer>()->enabled());
  ASSERT_TRUE(harness.StepUntil([&] { return cascade->fallingSequence().IsActive(); }, 300));
  for (int y = 0; y < 3; ++y) EXPECT_FALSE(effect(y)->isPlaying());
  ASSERT_TRUE(RunUntilCascadeEnds());
}

// Hiding and showing the board may not undo what the cascade has done. Burst tiles stay hidden,
// their paused effects go on, and the colliders stay off until the cascade ends, so that no tile
// can be grabbed while the digits are moving.
TEST_F(BoardTest, ExplodingTilesStayHiddenAndCollidersOffWhenTheBoardIsShownMidCascade) {
  StartCascade({{3, 0}, {3, 1}, {3, 2}}, true);
  ASSERT_TRUE(harness.StepUntil([&] { return Mover(3, 0).tileToRemove; }, 300));
  auto label = [&](int x, int y) {
    return TileParts::LabelObject(Tile(x, y))->GetComponent<TextLabel>();
  };
  auto border = [&](int x, int y) {
    return TileParts::BorderObject(Tile(x, y))->GetComponent<SpriteRenderer>();
  };
  auto effect = [&](int x, int y) {
    return TileParts::BurstObject(Tile(x, y))->GetComponent<ParticleSystem>();
  };

  bc->SetEnableBoard(false);
  EXPECT_FALSE(label(3, 4)->enabled());
  EXPECT_FALSE(border(5, 5)->enabled());
  EXPECT_TRUE(effect(3, 0)->isPaused());
  bc->SetEnableBoard(true);
  for (int y = 0; y < 3; ++y) {
    EXPECT_FALSE(label(3, y)->enabled());
    EXPECT_FALSE(border(3, y)->enabled());
  }
  EXPECT_TRUE(label(3, 4)->enabled());
  EXPECT_TRUE(border(5, 5)->enabled());
  EXPECT_TRUE(effect(3, 0)->isPlaying());
  // A finished effect is not started again by showing the board.
  EXPECT_FALSE(effect(5, 5)->isPlaying());
  EXPECT_TRUE(CollidersDisabled());

  ASSERT_TRUE(RunUntilCascadeEnds());
  EXPECT_TRUE(label(3, 0)->enabled());
  EXPECT_TRUE(border(3, 0)->enabled());
  EXPECT_TRUE(CollidersEnabled());
}

TEST_F(BoardTest, HidingTheBoardOutsideACascadeSwitchesItsColliders) {
  bc->SetEnableBoard(false);
  EXPECT_TRUE(CollidersDisabled());
  bc->SetEnableBoard(true);
  EXPECT_TRUE(CollidersEnabled());
}

// The menu may shrink the board to nothing and bring it back while a fall is paused. The queue
// tiles must then return to the sizes they had in mid-fall, not to their rest sizes, or they would
// jump when the fall goes on.
TEST_F(BoardTest, ShrinkingAndRegrowingMidCascadeKeepsEachQueueSize) {
  StartCascade({{3, 0}, {3, 1}, {3, 2}}, true);
  ASSERT_TRUE(harness.StepUntil([&] { return cascade->fallingSequence().IsPlaying(); }, 300));
  harness.Step(20);
  cascade->fallingSequence().Pause();  // as the menu does when it opens
  TileView::QueueColumns<Vector3> sizes{};
  for (int x = 0; x < BOARD_SIZE; ++x) {
    for (int k = 0; k < PROPHECY_HEIGHT; ++k)
      sizes[x][k] = Queue(*tileView, x, k).transform().localScale();
  }
  // In this column the tile at place 4 is growing from 0.6 to the 0.9 of place 1. A size between
  // the two shows that the pause came in the middle of the fall.
  ASSERT_GT(sizes[3][4].x, 0.6f);
  ASSERT_LT(sizes[3][4].x, 0.9f);

  bc->ScaleTilesDown();
  ASSERT_TRUE(harness.StepUntil([&] { return bc->scalingSequence().IsComplete(); }, 60));
  ExpectSize(Queue(*tileView, 3, 4), 0.0f);
  ExpectSize(Tile(0, 0), 0.0f);
  bc->ScaleTilesUp();
  ASSERT_TRUE(harness.StepUntil([&] { return bc->scalingSequence().IsComplete(); }, 60));
  for (int x = 0; x < BOARD_SIZE; ++x) {
    for (int k = 0; k < PROPHECY_HEIGHT; ++k) {
      EXPECT_FLOAT_EQ(Queue(*tileView, x, k).transform().localScale().x, sizes[x][k].x);
      // The stored sizes remain those of a queue at rest, although the objects were brought back
      // to different ones.
      EXPECT_EQ(tileView->prophecyTileScale()[x][k], TileView::ProphecyRestSize(k));
    }
  }
  ExpectSize(Tile(0, 0), 1.0f);

  cascade->fallingSequence().Play();
  ASSERT_TRUE(RunUntilCascadeEnds());
  ExpectSize(Queue(*tileView, 3, 4), 0.6f);
}

// Held animations must not creep on. The tile from height 5 is on its way to 2 when it is stopped,
// stands at the same height 120 steps later, and the cascade still counts as running.
TEST_F(BoardTest, OpenMenuFreezesAFallUntilItCloses) {
  StartCascade({{3, 0}, {3, 1}, {3, 2}}, true);
  ASSERT_TRUE(harness.StepUntil([&] { return cascade->fallingSequence().IsPlaying(); }, 300));
  harness.Step(10);
  menu->open = true;
  // Setting the flag does not stop a sequence that is already playing, so the hold is a separate
  // call.
  cascade->HoldAnimations();
  const float y = Tile(3, 5).transform().localPosition().y;
  ASSERT_LT(y, 5.0f);
  ASSERT_GT(y, 2.0f);
  harness.Step(120);
  EXPECT_FLOAT_EQ(Tile(3, 5).transform().localPosition().y, y);
  EXPECT_TRUE(bc->isDestroying());

  menu->open = false;
  cascade->ResumeAnimations();
  ASSERT_TRUE(RunUntilCascadeEnds());
  ExpectBoardAtRest();
}

// A sequence can be active without playing, which means it is held halfway. Resuming goes by that:
// the held fall plays on, the finished shake stays finished, and the growth sequence, not yet
// built, is passed over.
TEST_F(BoardTest, ResumingPlaysOnlyWhatWasLeftUnfinished) {
  StartCascade({{3, 0}, {3, 1}, {3, 2}}, true);
  ASSERT_TRUE(harness.StepUntil([&] { return cascade->fallingSequence().IsPlaying(); }, 300));
  ASSERT_TRUE(cascade->shakingSequence().IsComplete());
  cascade->HoldAnimations();
  EXPECT_TRUE(cascade->fallingSequence().IsActive());
  EXPECT_FALSE(cascade->fallingSequence().IsPlaying());

  cascade->ResumeAnimations();
  EXPECT_TRUE(cascade->fallingSequence().IsPlaying());
  EXPECT_TRUE(cascade->shakingSequence().IsComplete());
  EXPECT_FALSE(cascade->shakingSequence().IsActive()) << "a finished shake must not start again";
  EXPECT_FALSE(cascade->scalingHiddenSequence()) << "nothing to resume before the step's snap-back";
  ASSERT_TRUE(RunUntilCascadeEnds());
  ExpectBoardAtRest();
}

// Here the menu takes the board after the tiles burst but before the fall is built. The fall must
// therefore be created paused, and the tile at height 5 has not moved after 60 steps.
TEST_F(BoardTest, StagesBuiltWhileTheMenuHoldsTheBoardWaitForIt) {
  StartCascade({{3, 0}, {3, 1}, {3, 2}}, true);
  ASSERT_TRUE(harness.StepUntil([&] { return Mover(3, 0).tileToRemove; }, 300));
  menu->menuToggles = true;
  ASSERT_TRUE(harness.StepUntil([&] { return cascade->fallingSequence().IsActive(); }, 300));
  harness.Step(60);
  EXPECT_TRUE(cascade->fallingSequence().IsActive());
  EXPECT_FALSE(cascade->fallingSequence().IsPlaying());
  EXPECT_FLOAT_EQ(Tile(3, 5).transform().localPosition().y, 5.0f);

  menu->menuToggles = false;
  // The test cleared the flag by hand and did not call ResumeAnimations, so it has to start the
  // waiting fall itself.
  cascade->fallingSequence().Play();
  ASSERT_TRUE(harness.StepUntil([&] { return cascade->scalingHiddenSequence().IsActive(); }, 300));
  // The board is back on its cells; the exploded tiles show again once the menu is gone.
  ASSERT_TRUE(RunUntilCascadeEnds());
  EXPECT_TRUE(TileParts::LabelObject(Tile(3, 0))->GetComponent<TextLabel>()->enabled());
  EXPECT_TRUE(CollidersEnabled());
}

// The fall is already playing when the flag is set, so it runs to its end, but the next stage is
// built paused.
TEST_F(BoardTest, CascadeEndingWhileTheMenuIsOpenLeavesTheBoardToTheMenu) {
  StartCascade({{3, 0}, {3, 1}, {3, 2}}, true);
  ASSERT_TRUE(harness.StepUntil([&] { return cascade->fallingSequence().IsActive(); }, 300));
  menu->open = true;
  ASSERT_TRUE(harness.StepUntil([&] { return cascade->scalingHiddenSequence().IsActive(); }, 300));
  EXPECT_FALSE(cascade->scalingHiddenSequence().IsPlaying());
  // The burst tiles are no longer marked for removal, yet they stay hidden because the open menu
  // covers the board.
  EXPECT_FALSE(TileParts::LabelObject(Tile(3, 0))->GetComponent<TextLabel>()->enabled());
  EXPECT_FALSE(Mover(3, 0).tileToRemove);
  cascade->scalingHiddenSequence().Play();
  ASSERT_TRUE(RunUntilCascadeEnds());
  // The end of the cascade leaves the colliders off while the menu is open; showing the board when
  // it closes turns them on.
  EXPECT_TRUE(CollidersDisabled());

  menu->open = false;
  bc->SetEnableBoard(true);  // what the menu does when it closes
  EXPECT_TRUE(CollidersEnabled());
  EXPECT_TRUE(TileParts::LabelObject(Tile(3, 0))->GetComponent<TextLabel>()->enabled());
}

// In the mode that limits turns, this cascade scores its 30 points but leaves the turn count at
// its starting value.
TEST_F(BoardTest, PowerUpCascadeCountsNoTurn) {
  GameModeManager::mode = GameMode::LimitedTurns;
  StartCascade({{3, 0}, {3, 1}, {3, 2}}, true);
  ASSERT_TRUE(RunUntilCascadeEnds());
  EXPECT_EQ(SafeMemory::GetInt("turns"), TurnCounter::INITIAL_TURNS);
  EXPECT_EQ(SafeMemory::GetInt("score"), 30);
}

// Differs from the fixture's board, which has a 2 at (1, 1), so it is easy to see which of them
// was loaded. The dead-board tests also start from it.
PlainBoard AllNines() {
  PlainBoard b{};
  for (auto& column : b) column.fill(9);
  return b;
}

// Loading takes the board and the queue as a pair: if one is refused, the model and the labels
// keep what they had.
TEST_F(BoardTest, LoadedDigitsShowAtOnceAndARefusedLoadChangesNothing) {
  PlainProphecy queue = FixtureQueue(true);
  ASSERT_TRUE(bc->LoadTiles(AllNines(), queue));
  EXPECT_EQ(Text(Tile(1, 1)), "9");
  EXPECT_EQ(Text(Queue(*tileView, 0, 0)), "4");

  // A good board with a queue the model refuses: neither is taken.
  queue[6][4] = 0;
  EXPECT_FALSE(bc->LoadTiles(FixtureBoard(), queue));
  EXPECT_EQ(ModelOf(*bc->boardLogic()), AllNines());
  EXPECT_EQ(bc->boardLogic()->prophecyTiles[0][0].Digit(), 4);
  EXPECT_EQ(Text(Tile(1, 1)), "9");
}

// New digits are drawn for the board alone. The result must differ from the old one, offer a move,
// and be on show at once, with the queue as it was.
TEST_F(BoardTest, RegeneratedBoardIsLiveShownAndKeepsTheQueue) {
  const ProphecyGrid queue = bc->boardLogic()->prophecyTiles;
  const PlainBoard before = ModelOf(*bc->boardLogic());
  bc->RegenerateActiveTiles();
  EXPECT_NE(ModelOf(*bc->boardLogic()), before);
  EXPECT_FALSE(MatchFinder::IsGameOver(bc->boardLogic()->activeTiles));
  EXPECT_EQ(bc->boardLogic()->prophecyTiles, queue);
  ExpectBoardAtRest();
}

// When a cascade leaves no move, its routine goes on to show a notice and waits for it, with the
// clock stopped all that time.
TEST_F(BoardTest, DeadBoardAfterACascadeShowsTheNoticeWithTheClockStopped) {
  GameModeManager::mode = GameMode::TimeAttack;
  modes->tracker = timer;
  SafeMemory::SetInt("time", Timer::INITIAL_TIME);
  timer->StartTimer();
  ASSERT_TRUE(bc->LoadTiles(AllNines(), FixtureQueue(false)));

  const RoutineHandle running = StartCascade({{3, 0}, {3, 1}, {3, 2}}, true);
  ASSERT_TRUE(harness.StepUntil([&] { return panel->isShowing; }, 600));
  // The cascade itself already counts as over, although its routine is still running.
  EXPECT_FALSE(bc->isDestroying());
  EXPECT_TRUE(panel->notificationRoutine.IsRunning());
  EXPECT_FALSE(timer->playing);
  const int time = SafeMemory::GetInt("time");

  // The shrunk board and the visible panel last for a part of the notice, so they are noted on
  // each step and checked afterwards.
  bool shrunk = false;
  bool panelShown = false;
  ASSERT_TRUE(harness.StepUntil(
      [&] {
        shrunk = shrunk || Tile(0, 0).transform().localScale().x == 0.0f;
        panelShown = panelShown || panel->sceneObject().activeSelf();
        // The routine may not end before the notice does: as long as the panel shows, it must
        // still be running.
        EXPECT_TRUE(running.IsRunning() || !panel->isShowing);
        return !panel->isShowing;
      },
      600));
  EXPECT_TRUE(shrunk);
  EXPECT_TRUE(panelShown);
  EXPECT_FALSE(panel->sceneObject().activeSelf());
  EXPECT_EQ(SafeMemory::GetInt("time"), time);
  EXPECT_TRUE(timer->playing);
  EXPECT_EQ(Tile(0, 0).transform().localScale(), TileView::ACTIVE_SIZE);
  EXPECT_TRUE(CollidersEnabled());
  // The routine gets one more step after the notice to come to its end.
  harness.Step();
  EXPECT_FALSE(running.IsRunning());
  // Column 0 took no part in the cascade, and the notice must leave its digits alone.
  EXPECT_EQ(ModelOf(*bc->boardLogic())[0], AllNines()[0]);
}

// Once the game is over, the dead board needs no notice: the routine ends with the cascade, and
// the panel's own routine is never started.
TEST_F(BoardTest, DeadBoardAfterTheGameIsOverShowsNoNotice) {
  turns->gameOver = true;
  ASSERT_TRUE(bc->LoadTiles(AllNines(), FixtureQueue(false)));
  const RoutineHandle running = StartCascade({{3, 0}, {3, 1}, {3, 2}}, true);
  ASSERT_TRUE(RunUntilCascadeEnds());
  harness.Step();
  EXPECT_FALSE(running.IsRunning());
  EXPECT_FALSE(panel->isShowing);
  EXPECT_FALSE(panel->notificationRoutine);
}

}  // namespace
}  // namespace vantrel::testing
