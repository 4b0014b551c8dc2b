/*
 * Checks the searches of MatchFinder against hand-made boards and, for the full sequence search,
 * against a second plain implementation on random boards. MatchFinder keeps the board it last
 * examined in static state: FindMatchingTiles and IsGameOver put a grid there, and the neighbour,
 * row and column searches read it. That is why several tests call one of the two first and ignore
 * its result. The order of returned tiles is part of what is checked, so the expected lists must
 * not be sorted.
 */
#include "rules/match_finder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board_fixtures.h"
#include "rules/board_logic.h"
#include "rules/tutorial_boards.h"

namespace vantrel {
namespace {

using testing_boards::Cell;
using testing_boards::Encoded;
using testing_boards::NinesWith;

struct FindCase {
  const char* name;
  // GoogleTest finds this function by argument lookup and prints the case name in place of the raw
  // bytes of the struct.
  friend void PrintTo(const FindCase& c, std::ostream* out) { *out << c.name; }
  PlainBoard board;
  TileList expected;
};

class FindMatchingTilesTest : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindMatchingTilesTest, ReturnsTheTilesOnSequencesInRecordingOrder) {
  EXPECT_EQ(MatchFinder::FindMatchingTiles(Encoded(GetParam().board)), GetParam().expected);
}

PlainBoard TutorialAfterRowFiveShift() {
  PlainBoard board = TutorialBoards::active1;
  // The shift reads from a copy. Within one board, column 1 would take the digit of column 0,
  // column 2 would then take that same digit, and the whole row would end up alike.
  const PlainBoard before = board;
  for (int x = 0; x < BOARD_SIZE; ++x) board[(x + 1) % BOARD_SIZE][5] = before[x][5];
  return board;
}

// Paths are recorded by start tile, column by column and upwards, and each tile keeps its first
// place in the result. In TailRecordedTwiceAppearsOnce the start at 1 records 1 2 3 4 and the
// start at 2 records 2 3 4, which adds nothing new; the start at 3 gives only two tiles and is
// dropped. In BothBranchesFromTheOne the path to the right precedes the one going up.
INSTANTIATE_TEST_SUITE_P(
    Boards, FindMatchingTilesTest,
    ::testing::Values(FindCase{"AllNines", NinesWith({}), {}},
                      FindCase{"BothBranchesFromTheOne",
                               NinesWith({{2, 2, 1}, {3, 2, 2}, {2, 3, 2}, {4, 2, 3}, {2, 4, 3}}),
                               {{2, 2}, {3, 2}, {4, 2}, {2, 3}, {2, 4}}},
                      FindCase{"TailRecordedTwiceAppearsOnce",
                               NinesWith({{0, 0, 1}, {0, 1, 2}, {0, 2, 3}, {0, 3, 4}}),
                               {{0, 0}, {0, 1}, {0, 2}, {0, 3}}},
                      FindCase{"SharedTileOnce",
                               NinesWith({{1, 3, 1}, {2, 3, 2}, {3, 3, 3}, {3, 4, 4}, {3, 2, 4}}),
                               {{1, 3}, {2, 3}, {3, 3}, {3, 4}, {3, 2}}},
                      FindCase{"OnlyTwoInOrder", NinesWith({{0, 0, 1}, {0, 1, 2}}), {}},
                      FindCase{"DownwardPathFromItsLowEnd",
                               NinesWith({{0, 0, 3}, {0, 1, 2}, {0, 2, 1}}),
                               {{0, 2}, {0, 1}, {0, 0}}},
                      FindCase{"LeftwardPathFromItsLowEnd",
                               NinesWith({{0, 0, 3}, {1, 0, 2}, {2, 0, 1}}),
                               {{2, 0}, {1, 0}, {0, 0}}},
                      // The walk from (4, 4) records the turning tail 2-3-4-5 before column 5 is
                      // reached, so the 1 that starts the whole sequence comes last.
                      FindCase{"TailFromAnEarlierStartComesFirst",
                               NinesWith({{4, 4, 2}, {4, 5, 3}, {3, 5, 4}, {3, 4, 5}, {5, 4, 1}}),
                               {{4, 4}, {4, 5}, {3, 5}, {3, 4}, {5, 4}}},
                      FindCase{"TutorialSevenTileMove",
                               TutorialAfterRowFiveShift(),
                               {{1, 5}, {2, 5}, {2, 6}, {3, 6}, {3, 5}, {3, 4}, {3, 3}}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// The walk written out plainly on integers: every start tile, every rising neighbour in
// the order right, above, left, below, a path recorded where it cannot be extended.
class PlainWalk {
 public:
  explicit PlainWalk(const PlainBoard& board) : board_(board) {}

  // Starts a walk from each cell and then merges the recorded paths. A tile already in the result
  // is skipped, so it stays where the earliest path put it.
  TileList Result() {
    for (int x = 0; x < BOARD_SIZE; ++x) {
      for (int y = 0; y < BOARD_SIZE; ++y) {
        path_.clear();
        Walk(x, y);
      }
    }
    TileList result;
    for (const TileList& recorded : paths_) {
      for (const BoardCoord& c : recorded) {
        if (std::find(result.begin(), result.end(), c) == result.end()) result.push_back(c);
      }
    }
    return result;
  }

 private:
  // Depth-first search with path_ as its stack: the tile is pushed on entry and popped on exit, so
  // the caller finds its own path again. No visited marks are needed, because each step raises the
  // digit by one and can never return to an earlier tile. For digits 1 to 9 that also limits the
  // depth to nine.
  void Walk(int x, int y) {
    path_.push_back({x, y});
    bool extended = false;
    const BoardCoord next[] = {{x + 1, y}, {x, y + 1}, {x - 1, y}, {x, y - 1}};
    for (const BoardCoord& n : next) {
      // The bounds test must stay first, since it keeps the array from being indexed with -1 or 7.
      if (IsOnBoard(n.x, n.y) && board_[n.x][n.y] - board_[x][y] == 1) {
        Walk(n.x, n.y);
        extended = true;
      }
    }
    // A path is recorded only at its end, so 1 2 3 4 does not also yield 1 2 3. Two tiles are too
    // few to count.
    if (!extended && path_.size() >= 3) paths_.push_back(path_);
    path_.pop_back();
  }

  // Held by reference, so the board must outlive the walk.
  const PlainBoard& board_;
  TileList path_;
  std::vector<TileList> paths_;
};

TEST(FindMatchingTilesTest, AgreesWithThePlainWalkOnRandomBoards) {
  RandomSource random(99);
  int withSequences = 0;
  for (int round = 0; round < 3000; ++round) {
    // Few distinct digits make long, branching sequences common.
    const std::uint32_t spread = round % 2 == 0 ? 4 : 9;
    PlainBoard plain{};
    for (auto& column : plain) {
      // NextBelow gives 0 up to spread - 1, so adding 1 makes the digits 1 to 4 in even rounds and
      // 1 to 9 in odd ones.
      for (int& d : column) d = static_cast<int>(random.NextBelow(spread)) + 1;
    }
    const TileList expected = PlainWalk(plain).Result();
    ASSERT_EQ(MatchFinder::FindMatchingTiles(Encoded(plain)), expected) << "round " << round;
    withSequences += expected.empty() ? 0 : 1;
  }
  // Guards against a comparison of mostly empty lists. Only 1500 rounds use the four-digit boards,
  // so passing the limit also takes sequences on nine-digit ones.
  EXPECT_GT(withSequences, 1500);
}

TEST(SearchTest, SearchAroundListsLeftBelowRightAbove) {
  // Called to make this grid the one under examination. The search below then lists left, below,
  // right, above, which is not the order in which paths are extended.
  MatchFinder::FindMatchingTiles(
      Encoded(NinesWith({{3, 3, 5}, {2, 3, 4}, {3, 2, 4}, {4, 3, 4}, {3, 4, 4}})));
  const NeighbourList found = MatchFinder::SearchAround(3, 3, 4);
  ASSERT_EQ(found.size(), 4u);
  EXPECT_EQ(found[0], (BoardCoord{2, 3}));
  EXPECT_EQ(found[1], (BoardCoord{3, 2}));
  EXPECT_EQ(found[2], (BoardCoord{4, 3}));
  EXPECT_EQ(found[3], (BoardCoord{3, 4}));
  EXPECT_TRUE(MatchFinder::SearchAround(3, 3, 6).empty());
}

TEST(SearchTest, SearchAroundStaysOnTheBoardAndIgnoresNonDigitGoals) {
  MatchFinder::FindMatchingTiles(Encoded(NinesWith({})));
  const NeighbourList corner = MatchFinder::SearchAround(0, 0, 9);
  ASSERT_EQ(corner.size(), 2u);
  EXPECT_EQ(corner[0], (BoardCoord{1, 0}));
  EXPECT_EQ(corner[1], (BoardCoord{0, 1}));
  // The new call replaces the examined board. Both neighbours of the corner now hold 0, yet a
  // search for 0 must find nothing, because it is not a valid goal.
  MatchFinder::FindMatchingTiles(Encoded(NinesWith({{1, 0, 0}, {0, 1, 0}})));
  EXPECT_TRUE(MatchFinder::SearchAround(0, 0, 0).empty());
  EXPECT_TRUE(MatchFinder::SearchAround(3, 3, 10).empty());
}

TEST(SearchTest, SearchOneTileAwayListsTheFourStraightCellsTwoAway) {
  // The 4 at (3, 3) touches the searched tile and must not be listed, as only cells exactly two
  // steps away count.
  MatchFinder::FindMatchingTiles(
      Encoded(NinesWith({{1, 2, 4}, {3, 0, 4}, {5, 2, 4}, {3, 4, 4}, {3, 3, 4}})));
  const NeighbourList found = MatchFinder::SearchOneTileAway(3, 2, 4);
  ASSERT_EQ(found.size(), 4u);
  EXPECT_EQ(found[0], (BoardCoord{1, 2}));
  EXPECT_EQ(found[1], (BoardCoord{3, 0}));
  EXPECT_EQ(found[2], (BoardCoord{5, 2}));
  EXPECT_EQ(found[3], (BoardCoord{3, 4}));
  // From the corner (6, 6) only (4, 6) and (6, 4) are on the board.
  EXPECT_EQ(MatchFinder::SearchOneTileAway(6, 6, 9).size(), 2u);
  EXPECT_TRUE(MatchFinder::SearchOneTileAway(3, 2, 0).empty());
}

struct InitialCase {
  const char* name;
  friend void PrintTo(const InitialCase& c, std::ostream* out) { *out << c.name; }
  PlainBoard board;
  BoardCoord tile;
  bool expected;
};

class CheckForInitialMatchesTest : public ::testing::TestWithParam<InitialCase> {};

// A window is three rising digits that include the tile. For a 5 these are 4 5 6, 5 6 7 and 3 4 5,
// and the path may turn a corner. A sequence elsewhere on the board does not count.
TEST_P(CheckForInitialMatchesTest, FindsTheThreeWindowsThroughTheTile) {
  const InitialCase& c = GetParam();
  EXPECT_EQ(MatchFinder::CheckForInitialMatches(Encoded(c.board), c.tile.x, c.tile.y), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, CheckForInitialMatchesTest,
    ::testing::Values(
        InitialCase{"Middle", NinesWith({{2, 2, 5}, {1, 2, 4}, {2, 3, 6}}), {2, 2}, true},
        InitialCase{"Start", NinesWith({{2, 2, 5}, {3, 2, 6}, {3, 3, 7}}), {2, 2}, true},
        InitialCase{"End", NinesWith({{2, 2, 5}, {2, 1, 4}, {1, 1, 3}}), {2, 2}, true},
        InitialCase{"PairOnly", NinesWith({{2, 2, 5}, {2, 1, 4}}), {2, 2}, false},
        InitialCase{"SequenceElsewhere",
                    NinesWith({{5, 5, 1}, {5, 6, 2}, {6, 6, 3}, {2, 2, 5}}),
                    {2, 2},
                    false},
        InitialCase{"NeighboursStillZero",
                    [] {
                      // Cells not filled yet are 0. Here a 1 lies between such a cell and a 2, so
                      // 0 1 2 would be taken for a sequence if 0 counted as a digit.
                      PlainBoard b{};
                      b[3][3] = 1;
                      b[3][2] = 2;
                      return b;
                    }(),
                    {3, 3},
                    false}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(CheckForInitialMatchesTest, ZeroNeighboursNeverCompleteAnyDigit) {
  for (int d = 1; d <= 9; ++d) {
    PlainBoard b{};
    // At d = 1 the window that ends on the tile would need -1 and 0, and the middle one 0 and 2,
    // so the zeros around it are the tempting case.
    b[3][3] = d;
    EXPECT_FALSE(MatchFinder::CheckForInitialMatches(Encoded(b), 3, 3)) << d;
  }
}

struct DeadCase {
  const char* name;
  friend void PrintTo(const DeadCase& c, std::ostream* out) { *out << c.name; }
  PlainBoard board;
  bool dead;
};

class IsGameOverTest : public ::testing::TestWithParam<DeadCase> {};

// A board is live if one shifted line can bring the missing digit to a pair or into a gap. With 4
// at (3, 1), 5 at (3, 2) and 3 at (0, 0), moving row 0 right by three puts the 3 under the 4. With
// 4 and 6 at heights 1 and 3 of column 3, a 5 anywhere else in row 2 can slide between them. A
// missing digit in the pair's own column does not help, since shifting that column moves the pair
// as well.
TEST_P(IsGameOverTest, JudgesByThePairAndGapPatterns) {
  EXPECT_EQ(MatchFinder::IsGameOver(Encoded(GetParam().board)), GetParam().dead);
}

// Each live case has one pattern that a single line can complete; all else is 9.
INSTANTIATE_TEST_SUITE_P(
    Boards, IsGameOverTest,
    ::testing::Values(
        DeadCase{"AllNines", NinesWith({}), true},
        DeadCase{"PairWithoutThirdDigit", NinesWith({{0, 0, 1}, {0, 1, 2}}), true},
        DeadCase{"BottomRowBringsThreeUnderFour", NinesWith({{3, 1, 4}, {3, 2, 5}, {0, 0, 3}}),
                 false},
        DeadCase{"VerticalPairColumnLeftHoldsNext", NinesWith({{3, 2, 4}, {3, 3, 5}, {2, 6, 6}}),
                 false},
        DeadCase{"VerticalPairColumnRightHoldsPrevious",
                 NinesWith({{3, 2, 4}, {3, 3, 5}, {4, 0, 3}}), false},
        DeadCase{"VerticalPairRowAboveHoldsNext", NinesWith({{3, 2, 4}, {3, 3, 5}, {6, 4, 6}}),
                 false},
        DeadCase{"VerticalPairRowBelowHoldsPrevious", NinesWith({{3, 2, 4}, {3, 3, 5}, {0, 1, 3}}),
                 false},
        DeadCase{"FallingPairRowBelowHoldsNext", NinesWith({{3, 3, 4}, {3, 2, 5}, {6, 1, 6}}),
                 false},
        DeadCase{"FallingPairRowAboveHoldsPrevious", NinesWith({{3, 3, 4}, {3, 2, 5}, {0, 4, 3}}),
                 false},
        DeadCase{"RowPairColumnLeftHoldsPrevious", NinesWith({{2, 3, 4}, {3, 3, 5}, {1, 6, 3}}),
                 false},
        DeadCase{"RowPairColumnRightHoldsNext", NinesWith({{2, 3, 4}, {3, 3, 5}, {4, 0, 6}}),
                 false},
        DeadCase{"LeftwardPairColumnLeftHoldsNext", NinesWith({{3, 3, 4}, {2, 3, 5}, {1, 0, 6}}),
                 false},
        DeadCase{"LeftwardPairColumnRightHoldsPrevious",
                 NinesWith({{3, 3, 4}, {2, 3, 5}, {4, 6, 3}}), false},
        DeadCase{"RowPairRowBelowHoldsNext", NinesWith({{2, 3, 4}, {3, 3, 5}, {6, 2, 6}}), false},
        DeadCase{"RowPairRowAboveHoldsPrevious", NinesWith({{2, 3, 4}, {3, 3, 5}, {0, 4, 3}}),
                 false},
        DeadCase{"ColumnGapRowBetweenHoldsMiddle", NinesWith({{3, 1, 4}, {3, 3, 6}, {0, 2, 5}}),
                 false},
        DeadCase{"RowGapColumnBetweenHoldsMiddle", NinesWith({{1, 3, 4}, {3, 3, 6}, {2, 0, 5}}),
                 false},
        DeadCase{"GapMiddleOnlyInOwnColumn", NinesWith({{3, 1, 4}, {3, 3, 6}, {3, 6, 5}}), true},
        DeadCase{"PairNextDigitOnlyInOwnColumn", NinesWith({{3, 1, 4}, {3, 2, 5}, {3, 6, 6}}),
                 true},
        // Shifting row 0 by two wraps 1 2 round to meet the 3, but a line holding the pair is
        // never the shifted line of a pattern, so the board counts as dead.
        DeadCase{"WrapAroundMoveIsNotLookedFor", NinesWith({{5, 0, 1}, {6, 0, 2}, {0, 0, 3}}),
                 true}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(IsGameOverTest, ABoardJudgedDeadMayStillAllowAMove) {
  BoardLogic board(1);
  ASSERT_TRUE(board.LoadActiveTiles(NinesWith({{5, 0, 1}, {6, 0, 2}, {0, 0, 3}})));
  ASSERT_TRUE(MatchFinder::IsGameOver(board.activeTiles));
  // The shift takes the 1 from x = 5 to 0, the 2 from x = 6 to 1 and the 3 from x = 0 to 2. A dead
  // verdict therefore means that no pattern was found, not that no move exists.
  EXPECT_EQ(board.MoveRow(0, 2), (TileList{{0, 0}, {1, 0}, {2, 0}}));
}

TEST(MatchFinderTest, PositionsOffTheBoardAreOnNoSequence) {
  const BoardGrid grid = Encoded(NinesWith({{0, 0, 1}, {1, 0, 2}, {2, 0, 3}}));
  for (const BoardCoord c :
       {BoardCoord{-1, 0}, BoardCoord{7, 0}, BoardCoord{0, -1}, BoardCoord{0, 7}}) {
    // The position (-1, 0) lies right beside the 1 of a real sequence, so the answer must come
    // from the bounds and not from the neighbours.
    EXPECT_FALSE(MatchFinder::CheckForInitialMatches(grid, c.x, c.y)) << c;
    EXPECT_FALSE(MatchFinder::CheckTileForMatches(c.x, c.y)) << c;
  }
}

TEST(MatchFinderStateTest, ResetForgetsTheBoardUnderExamination) {
  MatchFinder::IsGameOver(Encoded(NinesWith({{6, 2, 4}})));
  ASSERT_TRUE(MatchFinder::RowContains(2, EncodedDigit::Of(4)));
  MatchFinder::ResetWorkingState();
  EXPECT_FALSE(MatchFinder::RowContains(2, EncodedDigit::Of(4)));
  // Column 6 was full of 9s but for one cell, so false here shows that the old grid is gone.
  EXPECT_FALSE(MatchFinder::ColumnContains(6, EncodedDigit::Of(9)));
}

TEST(RowContainsTest, ComparesEncodedValuesOfOneRow) {
  // The verdict is ignored; the call only sets the board that the row and column searches read.
  MatchFinder::IsGameOver(Encoded(NinesWith({{6, 2, 4}})));
  EXPECT_TRUE(MatchFinder::RowContains(2, EncodedDigit::Of(4)));
  EXPECT_FALSE(MatchFinder::RowContains(3, EncodedDigit::Of(4)));
  // Rows -1 and 7 must give false without indexing the grid, even though 9s fill nearly the whole
  // board.
  EXPECT_FALSE(MatchFinder::RowContains(-1, EncodedDigit::Of(9)));
  EXPECT_FALSE(MatchFinder::RowContains(7, EncodedDigit::Of(9)));
  EXPECT_TRUE(MatchFinder::ColumnContains(6, EncodedDigit::Of(4)));
  EXPECT_FALSE(MatchFinder::ColumnContains(5, EncodedDigit::Of(4)));
}

}  // namespace
}  // namespace vantrel
