/*
 * Checks the board rules: shifting a row or column, removing tiles with gravity and refill,
 * drawing digits, building new boards and loading given ones. Boards are mostly 9s with a few
 * chosen digits, so the cells that matter can be worked out by hand. x counts columns from the
 * left and y counts cells from the bottom. New digits come from a generator seeded per board, and
 * a copied board carries that generator along, which lets several tests learn the coming draws
 * from a copy. The game mode and the Wrong Move flag live outside the board, so they are reset
 * around every fixture test.
 */
#include "rules/board_logic.h"

#include <gtest/gtest.h>

#include "board_fixtures.h"
#include "process_state.h"
#include "rules/digit_masks.h"
#include "rules/game_mode.h"
#include "rules/match_finder.h"
#include "rules/tutorial_boards.h"
#include "rules/util.h"
#include "rules/wrong_move_state.h"

namespace vantrel {
namespace {

using testing_boards::NineQueue;
using testing_boards::NinesWith;
using testing_boards::Plain;

// Sets the mode before a test body builds its board, because the constructor reads it: under
// Tutorial it would start on the tutorial board instead of a random one.
class BoardLogicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ResetProcessState();
    GameModeManagerState::mode = GameMode::LimitedTurns;
  }
  void TearDown() override { testing::ResetProcessState(); }
};

// Digits 1..7 up column 3 would hold sequences; spread them so that no three rise in a row:
// 1 at the bottom, 3 above it, and so on, neighbours of 9s only.
PlainBoard ColumnThreeHolds(const std::array<int, 7>& digits) {
  PlainBoard board = NinesWith({});
  for (int y = 0; y < BOARD_SIZE; ++y) board[3][y] = digits[y];
  return board;
}

// A positive distance moves the column up; expected lists the digits from the bottom cell to the
// top one.
struct ColumnShiftCase {
  int distance;
  std::array<int, 7> expected;
};

class MoveColumnTest : public BoardLogicTest,
                       public ::testing::WithParamInterface<ColumnShiftCase> {};

TEST_P(MoveColumnTest, ShiftsTheColumnWithWrapAround) {
  // a..g = 1 3 5 7 2 4 6 hold no sequence in any rotation; Wrong Move keeps the shift.
  BoardLogic board(7);
  ASSERT_TRUE(board.LoadActiveTiles(ColumnThreeHolds({1, 3, 5, 7, 2, 4, 6})));
  // The chosen digits complete nothing, so the shift would not be kept without this flag.
  WrongMoveState::active = true;
  EXPECT_TRUE(board.MoveColumn(3, GetParam().distance).empty());
  EXPECT_EQ(Plain(board.activeTiles), ColumnThreeHolds(GetParam().expected));
}

// Distances count modulo 7, so -1 equals 6 and -6 equals 1. With distance 1 the digit at y goes to
// (y + 1) % 7: the 6 at the top wraps to the bottom and the 1 rises to y = 1.
INSTANTIATE_TEST_SUITE_P(Distances, MoveColumnTest,
                         ::testing::Values(ColumnShiftCase{1, {6, 1, 3, 5, 7, 2, 4}},
                                           ColumnShiftCase{-1, {3, 5, 7, 2, 4, 6, 1}},
                                           ColumnShiftCase{6, {3, 5, 7, 2, 4, 6, 1}},
                                           ColumnShiftCase{-6, {6, 1, 3, 5, 7, 2, 4}},
                                           ColumnShiftCase{3, {2, 4, 6, 1, 3, 5, 7}}));

TEST_F(BoardLogicTest, MoveRowMovesRightAndWrapsTheLastCells) {
  PlainBoard plain = NinesWith({});
  const std::array<int, 7> row = {1, 3, 5, 7, 2, 4, 6};
  for (int x = 0; x < BOARD_SIZE; ++x) plain[x][4] = row[x];
  BoardLogic board(7);
  ASSERT_TRUE(board.LoadActiveTiles(plain));
  WrongMoveState::active = true;
  board.MoveRow(4, 2);
  PlainBoard expected = NinesWith({});
  // The same wrap for a row: x = 5 goes to (5 + 2) % 7 = 0.
  for (int x = 0; x < BOARD_SIZE; ++x) expected[(x + 2) % BOARD_SIZE][4] = row[x];
  EXPECT_EQ(Plain(board.activeTiles), expected);
  EXPECT_EQ(board.activeTiles[0][4].Digit(), 4);  // from x = 5
  EXPECT_EQ(board.activeTiles[1][4].Digit(), 6);  // from x = 6
}

TEST_F(BoardLogicTest, ShiftThatCompletesNothingLeavesTheBoard) {
  BoardLogic board(3);
  const PlainBoard plain = NinesWith({{0, 0, 1}, {0, 1, 2}});
  ASSERT_TRUE(board.LoadActiveTiles(plain));
  EXPECT_TRUE(board.Move(1, 3, true).empty());
  EXPECT_TRUE(board.Move(2, -2, false).empty());
  EXPECT_TRUE(board.MoveRow(0, 0).empty());
  EXPECT_EQ(Plain(board.activeTiles), plain);
}

TEST_F(BoardLogicTest, WrongMoveKeepsAShiftThatCompletesNothing) {
  BoardLogic board(3);
  ASSERT_TRUE(board.LoadActiveTiles(NinesWith({{0, 0, 1}, {0, 1, 2}})));
  WrongMoveState::active = true;
  // A true last argument picks a column, false a row. Here column 0 moves up by one, taking 1 and
  // 2 from y = 0 and 1 to y = 1 and 2.
  EXPECT_TRUE(board.Move(0, 1, true).empty());
  EXPECT_EQ(Plain(board.activeTiles), NinesWith({{0, 1, 1}, {0, 2, 2}}));
}

TEST_F(BoardLogicTest, LinesOffTheBoardAreNoMove) {
  BoardLogic board(3);
  const PlainBoard plain = Plain(board.activeTiles);
  // With Wrong Move on, a shift that was wrongly carried out would stay on the board and show up
  // in the comparison below.
  WrongMoveState::active = true;
  EXPECT_TRUE(board.MoveColumn(7, 1).empty());
  EXPECT_TRUE(board.MoveRow(-1, 1).empty());
  EXPECT_EQ(Plain(board.activeTiles), plain);
}

TEST_F(BoardLogicTest, DestroyTilesClosesGapsAndRefillsFromTheQueueInOrder) {
  // Column 2 is a 0 b 0 c d e with a..e = 1 3 5 7 2; queue p q r s t = 4 6 8 9 9.
  BoardLogic board(11);
  PlainBoard plain = NinesWith({});
  plain[2] = {1, 9, 3, 9, 5, 7, 2};
  ASSERT_TRUE(board.LoadActiveTiles(plain));
  PlainProphecy queue = NineQueue();
  queue[2] = {4, 6, 8, 9, 9};
  ASSERT_TRUE(board.LoadProphecyTiles(queue));

  // The copy has to be made before the removal. It then draws from the same generator state, so
  // its single new digit u is also the first one the original will draw.
  BoardLogic oneDraw = board;
  oneDraw.DestroyTiles({{2, 1}});
  const int u = oneDraw.prophecyTiles[2][4].Digit();

  board.DestroyTiles({{2, 1}, {2, 3}});
  // The five remaining digits 1 3 5 7 2 drop to the bottom in their old order, then 4 and 6 enter
  // from the front of the queue. That leaves 8 9 9 in the queue, followed by the two new draws.
  EXPECT_EQ(Plain(board.activeTiles)[2], (std::array<int, 7>{1, 3, 5, 7, 2, 4, 6}));
  EXPECT_EQ(board.prophecyTiles[2][0].Digit(), 8);
  EXPECT_EQ(board.prophecyTiles[2][1].Digit(), 9);
  EXPECT_EQ(board.prophecyTiles[2][2].Digit(), 9);
  // If both draws were equal, the next check could not tell which came first.
  ASSERT_NE(board.prophecyTiles[2][4].Digit(), u);  // the seed gives two different draws
  EXPECT_EQ(board.prophecyTiles[2][3].Digit(), u);  // the first new draw sits lower
  for (int x = 0; x < BOARD_SIZE; ++x) {
    if (x != 2) {
      EXPECT_EQ(Plain(board.activeTiles)[x], plain[x]);
    }
  }
}

TEST_F(BoardLogicTest, RemovingSixTilesOfAColumnUsesTheWholeQueueAndOneNewDigit) {
  BoardLogic board(5);
  ASSERT_TRUE(board.LoadActiveTiles(ColumnThreeHolds({1, 3, 5, 7, 2, 4, 6})));
  PlainProphecy queue = NineQueue();
  queue[3] = {8, 6, 4, 2, 9};
  ASSERT_TRUE(board.LoadProphecyTiles(queue));
  BoardLogic sixDraws = board;

  board.DestroyTiles({{3, 0}, {3, 1}, {3, 2}, {3, 3}, {3, 4}, {3, 5}});
  // Only the 6 from the top cell survives and falls to y = 0. The queue 8 6 4 2 9 fills y = 1 to
  // 5, and the first new digit takes y = 6.
  const auto column = Plain(board.activeTiles)[3];
  EXPECT_EQ(column[0], 6);
  EXPECT_EQ(column[1], 8);
  EXPECT_EQ(column[2], 6);
  EXPECT_EQ(column[3], 4);
  EXPECT_EQ(column[4], 2);
  EXPECT_EQ(column[5], 9);
  // Six slides drew six digits: the first entered the board, the other five wait in the queue.
  // A copy that draws the same six digits directly (six slides of the top cell) agrees.
  for (int k = 0; k < 6; ++k) sixDraws.SlideDownTo(3, 6);
  // Each slide on the copy puts the front of the queue into the top cell and one new digit at the
  // queue's end. The five known digits pass through first, so the sixth slide leaves the first new
  // digit on top.
  EXPECT_EQ(board.activeTiles[3][6], sixDraws.activeTiles[3][6]);
  for (int k = 0; k < PROPHECY_HEIGHT; ++k)
    EXPECT_EQ(board.prophecyTiles[3][k], sixDraws.prophecyTiles[3][k]);
}

TEST_F(BoardLogicTest, DrawsGoColumnByColumnFromTheLeft) {
  BoardLogic board(21);
  ASSERT_TRUE(board.LoadActiveTiles(NinesWith({})));
  ASSERT_TRUE(board.LoadProphecyTiles(NineQueue()));
  BoardLogic onlyColumnFive = board;
  // Column 5 is listed first on purpose, so drawing in list order would give a different result
  // from drawing left to right.
  board.DestroyTiles({{5, 0}, {1, 0}});
  onlyColumnFive.DestroyTiles({{5, 0}});
  // Column 1 drew first, so column 5 got the second digit of the sequence.
  BoardLogic twoDraws = onlyColumnFive;
  // This copy has already drawn once for column 5, so its next slide yields the second digit of
  // the sequence, wherever it is made.
  twoDraws.SlideDownTo(0, 0);
  ASSERT_NE(onlyColumnFive.prophecyTiles[5][4],
            twoDraws.prophecyTiles[0][4]);  // two different draws
  EXPECT_EQ(board.prophecyTiles[1][4], onlyColumnFive.prophecyTiles[5][4]);
  EXPECT_EQ(board.prophecyTiles[5][4], twoDraws.prophecyTiles[0][4]);
}

TEST_F(BoardLogicTest, DestroyTilesReturnsTheSequencesOfTheRefilledBoard) {
  BoardLogic board(2);
  ASSERT_TRUE(board.LoadActiveTiles(NinesWith({{0, 0, 1}, {0, 1, 2}, {0, 2, 3}})));
  PlainProphecy queue = NineQueue();
  queue[0] = {4, 5, 6, 9, 9};
  ASSERT_TRUE(board.LoadProphecyTiles(queue));
  // The 9s from y = 3 to 6 fall to y = 0 to 3, and 4 5 6 land above them as a new sequence, which
  // is what the call returns.
  EXPECT_EQ(board.DestroyTiles({{0, 0}, {0, 1}, {0, 2}}), (TileList{{0, 4}, {0, 5}, {0, 6}}));
}

TEST_F(BoardLogicTest, DestroyTilesIgnoresPositionsOffTheBoard) {
  BoardLogic board(2);
  ASSERT_TRUE(board.LoadActiveTiles(NinesWith({})));
  ASSERT_TRUE(board.LoadProphecyTiles(NineQueue()));
  // One position each past the left, right and top edge.
  EXPECT_TRUE(board.DestroyTiles({{-1, 0}, {7, 3}, {2, 7}}).empty());
  EXPECT_EQ(Plain(board.activeTiles), NinesWith({}));
}

TEST_F(BoardLogicTest, GeneratedBoardsHoldNoSequenceAndNewGamesAreNeverDead) {
  for (std::uint64_t seed = 1; seed <= 300; ++seed) {
    BoardLogic board(seed);
    EXPECT_EQ(DigitMasks::FromGrid(board.activeTiles).SequenceCells(), 0u) << seed;
    EXPECT_FALSE(MatchFinder::IsGameOver(board.activeTiles)) << seed;
    for (const auto& column : board.activeTiles) {
      for (const auto& cell : column) EXPECT_TRUE(cell.Digit() >= 1 && cell.Digit() <= 9);
    }
    // Only the constructor's board is checked for a possible move; a board rebuilt by this call is
    // checked just for sequences.
    board.GenerateActiveTiles();
    EXPECT_TRUE(MatchFinder::FindMatchingTiles(board.activeTiles).empty()) << seed;
  }
}

TEST_F(BoardLogicTest, DigitsAreDrawnUniformly) {
  BoardLogic board(17);
  std::array<int, 10> counts{};
  for (int round = 0; round < 400; ++round) {
    board.GenerateProphecyTiles();
    for (const auto& column : board.prophecyTiles) {
      for (const auto& cell : column) ++counts[static_cast<std::size_t>(cell.Digit())];
    }
  }
  EXPECT_EQ(counts[0], 0);
  // The expected count is 14000 / 9 = 1555 in whole numbers. A fair draw has a standard deviation
  // of about 37 here, so 150 allows roughly four of them, and the fixed seed makes the outcome
  // repeatable.
  for (int d = 1; d <= 9; ++d) EXPECT_NEAR(counts[d], 14000 / 9, 150) << d;  // 400 x 35 draws
}

TEST_F(BoardLogicTest, EqualSeedsMakeEqualGamesAndClockSeedsDiffer) {
  BoardLogic a(42);
  BoardLogic b(42);
  EXPECT_EQ(a.activeTiles, b.activeTiles);
  EXPECT_EQ(a.prophecyTiles, b.prophecyTiles);
  BoardLogic c;
  BoardLogic d;
  EXPECT_FALSE(c.activeTiles == d.activeTiles && c.prophecyTiles == d.prophecyTiles);
}

TEST_F(BoardLogicTest, TutorialGameStartsOnTheFirstTutorialBoard) {
  // Must come before the board is built, since the constructor picks the starting grids by mode.
  GameModeManagerState::mode = GameMode::Tutorial;
  BoardLogic board;
  EXPECT_EQ(Plain(board.activeTiles), TutorialBoards::active1);
  for (int x = 0; x < BOARD_SIZE; ++x) {
    for (int k = 0; k < PROPHECY_HEIGHT; ++k)
      EXPECT_EQ(board.prophecyTiles[x][k].Digit(), TutorialBoards::prophecy1[x][k]);
  }
  // Shifts row 5 right by one. Each listed cell is a side neighbour of the one before it, so a
  // match may turn corners and need not lie on one straight line.
  EXPECT_EQ(board.Move(5, 1, false),
            (TileList{{1, 5}, {2, 5}, {2, 6}, {3, 6}, {3, 5}, {3, 4}, {3, 3}}));
}

TEST_F(BoardLogicTest, TutorialBoardsHoldNoSequence) {
  BoardLogic board(1);
  ASSERT_TRUE(board.LoadActiveTiles(TutorialBoards::active1));
  EXPECT_TRUE(MatchFinder::FindMatchingTiles(board.activeTiles).empty());
  ASSERT_TRUE(board.LoadActiveTiles(TutorialBoards::active2));
  EXPECT_TRUE(MatchFinder::FindMatchingTiles(board.activeTiles).empty());
  ASSERT_TRUE(board.LoadProphecyTiles(TutorialBoards::prophecy2));
  EXPECT_EQ(board.prophecyTiles[3][0].Digit(), 1);
}

TEST_F(BoardLogicTest, LoadRefusesGridsWithNonDigits) {
  BoardLogic board(1);
  const BoardGrid before = board.activeTiles;
  const ProphecyGrid queueBefore = board.prophecyTiles;
  // 0 and 10 are the values just outside the allowed 1 to 9.
  EXPECT_FALSE(board.LoadActiveTiles(NinesWith({{3, 3, 0}})));
  EXPECT_FALSE(board.LoadActiveTiles(NinesWith({{3, 3, 10}})));
  PlainProphecy queue = NineQueue();
  // The bad value sits in the last cell of the last column. A loader that copied while checking
  // would have overwritten most of the queue by then, and the comparison with queueBefore would
  // catch it.
  queue[6][4] = -1;
  EXPECT_FALSE(board.LoadProphecyTiles(queue));
  EXPECT_EQ(board.activeTiles, before);
  EXPECT_EQ(board.prophecyTiles, queueBefore);
}

TEST(UtilTest, CloneArrayIsAnIndependentCopy) {
  BoardGrid grid = testing_boards::Encoded(NinesWith({{1, 1, 5}}));
  BoardGrid copy = Util::CloneArray(grid);
  EXPECT_EQ(copy, grid);
  // Writing to the copy must leave the 5 in the source grid untouched.
  copy[1][1] = EncodedDigit::Of(4);
  EXPECT_EQ(grid[1][1].Digit(), 5);
}

}  // namespace
}  // namespace vantrel
