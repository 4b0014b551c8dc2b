/*
 * Drives the board with pointer input and checks what a dragged line leaves behind. The tests
 * press, move and release in the BoardTest scene, then compare things that must agree: the model's
 * digits, the object on each cell and where that object stands. A drag that completes a sequence
 * starts a cascade; one that doesn't puts the whole line back, unless an armed Wrong Move lets it
 * stand. Score, combo, turns and power-up counts are read afterwards to show which path ran.
 */
#include "board/col_row_mover.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "board/tile_view.h"
#include "board_test_scene.h"
#include "platform/log/log.h"

namespace vantrel::testing {
namespace {

using Objects = TileView::Columns<SceneObject*>;

bool HasWrongMoveUse(const AnalyticsRecorder& analytics) {
  const ResourceEvent expected{ResourceFlow::Sink, "wrongMoveLeft", 1.0f, "Use", "PowerUpUse"};
  for (const AnalyticsEvent& event : analytics.events) {
    // get_if gives null for an event of another type, so the comparison with the expected spend
    // runs on resource events alone.
    if (const auto* resource = std::get_if<ResourceEvent>(&event);
        resource && *resource == expected) {
      return true;
    }
  }
  return false;
}

// Column 1 down by one cell completes 1 2 3 on row 0.
const std::vector<Vector2> kColumnDownOne{{0.0f, -0.2f}, {0.0f, -0.8f}};

TEST_F(BoardTest, MatchingDragRunsTheCascadeAndCountsOneTurn) {
  GameModeManager::mode = GameMode::LimitedTurns;
  // The first 0.2 of the drag only picks the axis. The column then follows the remaining 0.8,
  // which lands as one whole cell on release.
  Drag({1.0f, 3.0f}, kColumnDownOne);
  EXPECT_TRUE(bc->isDestroying());
  EXPECT_TRUE(CollidersDisabled());
  // The turn is already taken while the cascade still runs. The same check after the cascade shows
  // that its steps take no further turn.
  EXPECT_EQ(SafeMemory::GetInt("turns"), TurnCounter::INITIAL_TURNS - 1);

  ASSERT_TRUE(RunUntilCascadeEnds());
  EXPECT_EQ(SafeMemory::GetInt("score"), 30);
  EXPECT_EQ(SafeMemory::GetInt("combo"), 1);
  EXPECT_EQ(SafeMemory::GetInt("turns"), TurnCounter::INITIAL_TURNS - 1);
  EXPECT_EQ(score->text, "Score: \n30");
  EXPECT_TRUE(CollidersEnabled());
  ExpectBoardAtRest();
  // The refill puts 5 5 5 on row 6, which doesn't rise, so the cascade ends after one step with no
  // sequence left.
  EXPECT_TRUE(MatchFinder::FindMatchingTiles(bc->boardLogic()->activeTiles).empty());
}

TEST_F(BoardTest, RefillCompletingASequenceScoresASecondStepAsACombo) {
  // Replaces the board from SetUp before any input. Once 1 2 3 leaves row 0, columns 0 to 2 drop
  // by one and 4 5 6 fills their row 6, a new sequence.
  ASSERT_TRUE(bc->LoadTiles(FixtureBoard(), FixtureQueue(true)));
  Drag({1.0f, 3.0f}, kColumnDownOne);
  ASSERT_TRUE(harness.StepUntil([&] { return score->text == "Combo 2X!"; }, 600));
  // The first three tiles give 30 and the second three count double: 30 + 2 * 30 = 90.
  EXPECT_EQ(SafeMemory::GetInt("score"), 90);
  ASSERT_TRUE(RunUntilCascadeEnds());
  EXPECT_EQ(SafeMemory::GetInt("combo"), 2);
  ExpectBoardAtRest();
}

TEST_F(BoardTest, NonMatchingDragSlidesBackAtOnce) {
  GameModeManager::mode = GameMode::LimitedTurns;
  // Held by value, so the drag can't change it. Equal pointers afterwards mean the same object is
  // back on each cell; digits alone wouldn't show that, as many tiles are 9.
  const Objects before = tileView->activeTileObjects();
  const PlainBoard model = ModelOf(*bc->boardLogic());
  // Column 0 down by one starts row 0 with 9 9 3, no sequence. Drag runs a single frame after the
  // release, so the line must be back within it.
  Drag({0.0f, 3.0f}, kColumnDownOne);
  EXPECT_FALSE(bc->isDestroying());
  EXPECT_EQ(tileView->activeTileObjects(), before);
  EXPECT_EQ(ModelOf(*bc->boardLogic()), model);
  EXPECT_EQ(SafeMemory::GetInt("turns"), TurnCounter::INITIAL_TURNS);
  EXPECT_TRUE(CollidersEnabled());
  ExpectBoardAtRest();
}

TEST_F(BoardTest, FullTurnDragLeavesEverythingInPlace) {
  const Objects before = tileView->activeTileObjects();
  const PlainBoard model = ModelOf(*bc->boardLogic());
  std::vector<Vector2> steps{{0.0f, 0.2f}};
  for (int i = 0; i < 6; ++i) steps.push_back({0.0f, 1.0f});
  steps.push_back({0.0f, 0.8f});
  // After the 0.2 that picks the axis, the column travels 6 * 1.0 + 0.8 = 6.8 cells, which lands
  // as 7: each tile goes once round the seven rows to its own cell.
  Drag({4.0f, 2.0f}, steps);
  EXPECT_EQ(tileView->activeTileObjects(), before);
  EXPECT_EQ(ModelOf(*bc->boardLogic()), model);
  EXPECT_TRUE(CollidersEnabled());
  ExpectBoardAtRest();
}

TEST_F(BoardTest, FastDragWrapsSeveralTilesInOneFrameWithGhostsOnBothEnds) {
  const Objects before = tileView->activeTileObjects();
  ASSERT_TRUE(harness.PressWorld({2.0f, 3.0f}));
  harness.Step();
  // This movement picks the row and isn't added to its travel, so the tiles below stand 0.3 past a
  // cell, not 0.5.
  ASSERT_TRUE(harness.MoveWorld({2.2f, 3.0f}));
  harness.Step();
  ASSERT_TRUE(harness.MoveWorld({5.5f, 3.0f}));  // 3.3 cells in one frame
  harness.Step();

  for (int i = 0; i < BOARD_SIZE; ++i) {
    // At 3.3 cells to the right, the tile from column 3 stands at 6.3, while the one from column 4
    // reaches 7.3 and wraps to 0.3. Cell 0 therefore holds old column 4, hence i + 4.
    EXPECT_EQ(tileView->activeTileObjects()[i][3], before[(i + 4) % BOARD_SIZE][3]) << i;
    EXPECT_NEAR(Tile(i, 3).transform().localPosition().x, i + 0.3f, 1e-3f) << i;
  }
  SceneObject& high = *tileView->ghostTiles()[0];
  SceneObject& low = *tileView->ghostTiles()[1];
  // Each ghost repeats an end tile one board width away: 0.3 + 7 = 7.3 for cell 0 and 6.3 - 7 =
  // -0.7 for cell 6.
  EXPECT_NEAR(high.transform().localPosition().x, 7.3f, 1e-3f);
  EXPECT_NEAR(low.transform().localPosition().x, -0.7f, 1e-3f);
  EXPECT_FLOAT_EQ(high.transform().localPosition().y, 3.0f);
  EXPECT_EQ(Text(high), Text(Tile(0, 3)));
  EXPECT_EQ(Text(low), Text(Tile(6, 3)));
  // The end cells show 1 and 9. If they were equal, the two checks above couldn't tell swapped
  // ghosts apart.
  EXPECT_NE(Text(high), Text(low));
  EXPECT_EQ(TileParts::LabelObject(high)->GetComponent<TextLabel>()->fontSharedMaterial(),
            materials[std::stoi(Text(Tile(0, 3)))]);
  EXPECT_EQ(TileParts::LabelObject(low)->GetComponent<TextLabel>()->fontSharedMaterial(),
            materials[std::stoi(Text(Tile(6, 3)))]);
  // The ghosts know the digits they show, as the tiles they copy do.
  EXPECT_EQ(high.GetComponent<TileParts>()->digit, Tile(0, 3).GetComponent<TileParts>()->digit);
  EXPECT_EQ(low.GetComponent<TileParts>()->digit, Tile(6, 3).GetComponent<TileParts>()->digit);
  EXPECT_EQ(std::to_string(low.GetComponent<TileParts>()->digit), Text(low));

  // 3.3 lands as three cells, giving 1 5 7 1 5 7 9 on the row. That is no sequence, so the row
  // slides back.
  ASSERT_TRUE(harness.ReleaseWorld({5.5f, 3.0f}));
  harness.Step();
  EXPECT_EQ(tileView->activeTileObjects(), before);
  ExpectBoardAtRest();
}

TEST_F(BoardTest, LineReleasedExactlyHalfwayLandsOnSevenDistinctCells) {
  const PlainBoard model = ModelOf(*bc->boardLogic());
  // Screen points chosen so that the line moves by exactly half a cell (120 pixels a cell).
  harness.PressScreen({660.0f, 540.0f});
  harness.Step();
  harness.MoveScreen({660.0f, 570.0f});
  harness.Step();
  harness.MoveScreen({660.0f, 630.0f});
  harness.Step();
  ASSERT_FLOAT_EQ(Tile(4, 2).transform().localPosition().y, 2.5f);
  harness.ReleaseScreen({660.0f, 630.0f});
  harness.Step();
  ExpectBoardAtRest();
  EXPECT_EQ(ModelOf(*bc->boardLogic()), model);
  EXPECT_TRUE(CollidersEnabled());
}

TEST_F(BoardTest, DiagonalFirstMovementMovesTheColumn) {
  harness.PressScreen({420.0f, 540.0f});
  harness.Step();
  harness.MoveScreen({444.0f, 564.0f});
  harness.Step();
  // Both axes moved by 24 pixels, and the tie goes to the column. Cell (2, 2) has the same index
  // on both axes, so this flag is what tells them apart.
  EXPECT_TRUE(Mover(2, 2).isColumnMoving);
  EXPECT_EQ(Mover(2, 2).number, 2);
  harness.ReleaseScreen({444.0f, 564.0f});
  harness.Step();
  ExpectBoardAtRest();
}

// Dragging column 0 down one cell: grabbed in the middle the distance is -1; grabbed at the
// bottom tile, which wraps to the top, it is 6. With Wrong Move armed the move stands either
// way and must be the same move.
class ColumnDownOne : public BoardTest, public ::testing::WithParamInterface<int> {};

TEST_P(ColumnDownOne, StandsAsTheSameMoveWithAnArmedWrongMove) {
  PowerUps::ChangePowerUpLeft("wrongMoveLeft", 2);
  WrongMove::active = true;
  Drag({0.0f, static_cast<float>(GetParam())}, kColumnDownOne);

  PlainBoard expected = FixtureBoard();
  // Each row takes the digit above it and row 6 takes row 0's, so the 1s from rows 0 and 3 end on
  // rows 6 and 2. No sequence forms, so the move stands through Wrong Move alone.
  for (int y = 0; y < BOARD_SIZE; ++y) expected[0][y] = FixtureBoard()[0][(y + 1) % BOARD_SIZE];
  EXPECT_EQ(ModelOf(*bc->boardLogic()), expected);
  ExpectBoardAtRest();
  EXPECT_FALSE(bc->isDestroying());
  EXPECT_TRUE(CollidersEnabled());

  EXPECT_FALSE(WrongMove::active);
  EXPECT_TRUE(WrongMove::used);
  EXPECT_EQ(PowerUps::GetPowerUpLeft("wrongMoveLeft"), 1);
  EXPECT_EQ(wmTxt->text, "1");
  EXPECT_TRUE(HasWrongMoveUse(analytics));
  // The spend swaps the button's two colours.
  EXPECT_EQ(wmBtn->colors().normalColor, wmColors.highlightedColor);
  EXPECT_EQ(wmBtn->colors().highlightedColor, wmColors.normalColor);
  EXPECT_EQ(SafeMemory::GetInt("score"), 0);
}

INSTANTIATE_TEST_SUITE_P(GrabbedRow, ColumnDownOne, ::testing::Values(3, 0));

TEST_F(BoardTest, MatchingMoveLeavesAnArmedWrongMoveUnspent) {
  PowerUps::ChangePowerUpLeft("wrongMoveLeft", 2);
  WrongMove::active = true;
  // This move stands by its own match, so the power-up stays armed with both uses left.
  Drag({1.0f, 3.0f}, kColumnDownOne);
  ASSERT_TRUE(RunUntilCascadeEnds());
  EXPECT_EQ(SafeMemory::GetInt("score"), 30);
  EXPECT_TRUE(WrongMove::active);
  EXPECT_FALSE(WrongMove::used);
  EXPECT_EQ(PowerUps::GetPowerUpLeft("wrongMoveLeft"), 2);
  EXPECT_FALSE(HasWrongMoveUse(analytics));
}

TEST_F(BoardTest, RejectedMoveWhileTheMenuHoldsTheBoardLeavesItsInputOff) {
  ASSERT_TRUE(harness.PressWorld({0.0f, 3.0f}));
  harness.Step();
  ASSERT_TRUE(harness.MoveWorld({0.0f, 2.8f}));
  harness.Step();
  ASSERT_TRUE(harness.MoveWorld({0.0f, 2.0f}));
  harness.Step();
  // Set between the last movement and the release, which is why the drag is written out here.
  // Without it, a rejected move ends with the colliders on.
  menu->menuToggles = true;
  ASSERT_TRUE(harness.ReleaseWorld({0.0f, 2.0f}));
  harness.Step();
  ExpectBoardAtRest();
  EXPECT_TRUE(CollidersDisabled());
}

TEST_F(BoardTest, LogLinesJoinTheNamesOfALine) {
  std::vector<std::string> lines;
  // The message is copied into a string because a view needn't outlive the call. The sink refers
  // to a local, so it is reset before the first assertion that can leave the test.
  SetLogSink([&](LogLevel, std::string_view message) { lines.emplace_back(message); });
  Mover(0, 0).LogColumn(2);
  Mover(0, 0).LogRow(5);
  ResetLogSink();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0],
            "Tile (2, 0)Tile (2, 1)Tile (2, 2)Tile (2, 3)Tile (2, 4)Tile (2, 5)Tile (2, 6)");
  EXPECT_EQ(lines[1],
            "Tile (0, 5)Tile (1, 5)Tile (2, 5)Tile (3, 5)Tile (4, 5)Tile (5, 5)Tile (6, 5)");
}

}  // namespace
}  // namespace vantrel::testing
