/*
 * Compares FindCompletingShifts, which works from the grid alone, with the slow way of playing
 * each shift through BoardLogic::Move on a copy. The comparison runs over fresh boards and over
 * the boards met in whole games, and covers the order of the results as well as their content.
 * Game mode and WrongMoveState are globals that the moves depend on, so tests set them first and
 * put them back at the end.
 */
#include "rules/shift_search.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "board_fixtures.h"
#include "rules/board_logic.h"
#include "rules/cascade_resolver.h"
#include "rules/digit_masks.h"
#include "rules/game_mode.h"
#include "rules/safe_memory.h"
#include "rules/wrong_move_state.h"

namespace vantrel {
namespace {

using testing_boards::NinesWith;

// The shifts that Move itself keeps, tried one by one on copies of the board.
std::vector<LineShift> ShiftsThatMoveKeeps(const BoardLogic& board) {
  std::vector<LineShift> kept;
  // Rows come first, then lines and distances upwards. The results are compared as whole vectors,
  // so this nesting has to match the order of the search. Distance 0 is left out because it moves
  // nothing.
  for (const bool isColumn : {false, true}) {
    for (int line = 0; line < BOARD_SIZE; ++line) {
      for (int distance = 1; distance < BOARD_SIZE; ++distance) {
        // A kept move changes the board, so each try needs its own copy.
        BoardLogic copy = board;
        const TileList removed = copy.Move(line, distance, isColumn);
        // An empty list means that the shift completed nothing and was not kept.
        if (!removed.empty())
          kept.push_back({line, distance, isColumn, static_cast<int>(removed.size())});
      }
    }
  }
  return kept;
}

// Games to check every board of: VANTREL_SEARCH_CHECK_GAMES, else a count CI can afford.
std::int64_t CheckedGames() {
  // The value must begin with a number, since std::stoll throws on other text.
  const char* text = std::getenv("VANTREL_SEARCH_CHECK_GAMES");
  return text != nullptr ? std::stoll(text) : 300;
}

TEST(ShiftSearchTest, FindsExactlyTheShiftsThatMoveKeepsInSearchOrder) {
  GameModeManagerState::mode = GameMode::LimitedTurns;
  WrongMoveState::active = false;
  std::size_t total = 0;
  for (std::uint64_t seed = 1; seed <= 200; ++seed) {
    BoardLogic board(seed);
    const std::vector<LineShift> expected = ShiftsThatMoveKeeps(board);
    EXPECT_EQ(FindCompletingShifts(board.activeTiles), expected) << seed;
    total += expected.size();
  }
  // Without this, two searches that both found nothing would pass.
  EXPECT_GT(total, 200u);
  GameModeManagerState::mode = GameMode::None;
}

TEST(ShiftSearchTest, AgreesWithMovesOnCopiesOnEveryBoardOfWholeGames) {
  // Twenty moves a game, each the shift removing the most tiles, cascades played out.
  GameModeManagerState::mode = GameMode::LimitedTurns;
  WrongMoveState::active = false;
  const std::int64_t games = CheckedGames();
  std::int64_t boards = 0;
  for (std::int64_t game = 0; game < games; ++game) {
    // Spreads the seeds apart: game 0 uses 1, game 1 uses 7920.
    BoardLogic board(static_cast<std::uint64_t>(game) * 7919 + 1);
    CascadeResolver cascade(board);
    for (int move = 0; move < 20; ++move) {
      const std::vector<LineShift> expected = ShiftsThatMoveKeeps(board);
      // Stops at the first difference, as the later boards of the game would follow from it.
      ASSERT_EQ(FindCompletingShifts(board.activeTiles), expected) << game << " " << move;
      ++boards;
      if (expected.empty()) break;
      const LineShift* best = &expected.front();
      for (const LineShift& shift : expected) {
        // Strictly greater, so the earliest shift in search order wins a tie and the game can be
        // repeated.
        if (shift.removed > best->removed) best = &shift;
      }
      cascade.Resolve(board.Move(best->number, best->distance, best->isColumn), false);
    }
  }
  std::printf("checked %lld boards of %lld games\n", static_cast<long long>(boards),
              static_cast<long long>(games));
  // Holds only if some game got past its first board.
  EXPECT_GT(boards, games);
  SafeMemory::Clear();
  GameModeManagerState::mode = GameMode::None;
}

TEST(ShiftSearchTest, OrdersRowsBeforeColumnsThenLineThenDistance) {
  // 1 at (5, 0), 2 at (6, 0), 3 at (0, 0): row 0 by 2 wraps the pair round to the 3.
  BoardLogic board(1);
  ASSERT_TRUE(board.LoadActiveTiles(NinesWith({{5, 0, 1}, {6, 0, 2}, {0, 0, 3}})));
  const std::vector<LineShift> shifts = FindCompletingShifts(board.activeTiles);
  ASSERT_FALSE(shifts.empty());
  // Moving row 0 by 2 takes x = 5, 6, 0 to 0, 1, 2, which then read 1 2 3: three tiles removed.
  EXPECT_EQ(shifts.front(), (LineShift{0, 2, false, 3}));
  for (std::size_t i = 1; i < shifts.size(); ++i) {
    const auto key = [](const LineShift& s) {
      // false sorts before true, which puts rows ahead of columns.
      return std::tuple(s.isColumn, s.number, s.distance);
    };
    // Strictly less, so a shift listed twice fails too.
    EXPECT_LT(key(shifts[i - 1]), key(shifts[i]));
  }
}

TEST(ShiftSearchTest, ShiftedDigitSetsMatchTheShiftedBoard) {
  BoardLogic board(77);
  WrongMoveState::active = true;  // keep every shift so that the board can be compared
  const DigitMasks before = DigitMasks::FromGrid(board.activeTiles);
  // Negative distances and 0 are covered as well, so wrapping is checked in both directions.
  for (int distance = -6; distance <= 6; ++distance) {
    BoardLogic rows = board;
    rows.MoveRow(3, distance);
    // Compares the cells that form sequences, which is what the search needs from the shifted
    // sets.
    EXPECT_EQ(DigitMasks::FromGrid(rows.activeTiles).SequenceCells(),
              before.ShiftedRow(3, distance).SequenceCells())
        << distance;
    BoardLogic columns = board;
    columns.MoveColumn(4, distance);
    EXPECT_EQ(DigitMasks::FromGrid(columns.activeTiles).SequenceCells(),
              before.ShiftedColumn(4, distance).SequenceCells())
        << distance;
  }
  // The flag is global; left on, it would make moves in later tests keep shifts that complete
  // nothing.
  WrongMoveState::active = false;
}

}  // namespace
}  // namespace vantrel
