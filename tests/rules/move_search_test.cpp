#include "rules/move_search.h"

#include <gtest/gtest.h>

#include "board_fixtures.h"
#include "rules/board_logic.h"
#include "rules/match_finder.h"

namespace vantrel {
namespace {

using testing_boards::NinesWith;

BoardLogic BoardOf(const PlainBoard& tiles) {
  BoardLogic board(7);
  EXPECT_TRUE(board.LoadActiveTiles(tiles));
  return board;
}

TEST(MoveSearchTest, FindsEveryMoveTheBoardKeepsMostTilesFirstAndLeavesTheBoardAlone) {
  // 1 2 at the right end of row 0 and 3 at its left: the row by 2..6 lines them up; 4 over
  // the 3 makes row 0 by 2 remove four tiles (1 2 3 4 turning up column 2).
  const BoardLogic board = BoardOf(NinesWith({{5, 0, 1}, {6, 0, 2}, {0, 0, 3}, {2, 1, 4}}));
  const BoardGrid before = board.activeTiles;
  const std::vector<LineShift> moves = FindCompletingMoves(board);
  EXPECT_EQ(board.activeTiles, before);
  ASSERT_FALSE(moves.empty());
  EXPECT_EQ(moves.front(), (LineShift{0, 2, false, 4}));
  std::size_t kept = 0;
  for (const bool isColumn : {true, false}) {
    for (int number = 0; number < BOARD_SIZE; ++number) {
      for (int distance = 1; distance < BOARD_SIZE; ++distance) {
        BoardLogic copy = board;
        if (!copy.Move(number, distance, isColumn).empty()) ++kept;
      }
    }
  }
  EXPECT_EQ(moves.size(), kept);
  for (std::size_t i = 1; i < moves.size(); ++i) EXPECT_GE(moves[i - 1].removed, moves[i].removed);
  // The dead-board pattern sees none of them.
  EXPECT_TRUE(MatchFinder::IsGameOver(board.activeTiles));
}

TEST(MoveSearchTest, ABoardWithoutMovesHasNone) {
  EXPECT_TRUE(FindCompletingMoves(BoardOf(NinesWith({}))).empty());
}

}  // namespace
}  // namespace vantrel
