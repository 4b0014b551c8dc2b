#include "sim_game.h"

#include <gtest/gtest.h>

#include "rules/board_logic.h"
#include "rules/cascade_resolver.h"
#include "rules/game_mode.h"
#include "rules/match_finder.h"
#include "rules/safe_memory.h"
#include "rules/shift_search.h"
#include "rules/wrong_move_state.h"

namespace vantrel {
namespace {

PlainCells CellsOf(const BoardGrid& grid) {
  PlainCells cells{};
  for (int x = 0; x < BOARD_SIZE; ++x) {
    for (int y = 0; y < BOARD_SIZE; ++y)
      cells[x][y] = static_cast<std::uint8_t>(grid[x][y].Digit());
  }
  return cells;
}

// Every move of many games played both on a SimGame and on BoardLogic with
// CascadeResolver: the same boards, shifts, dead-board judgements, steps and points.
TEST(SimGameTest, PlaysAsTheBoardAndTheCascadeOfTheGame) {
  GameModeManagerState::mode = GameMode::LimitedTurns;
  WrongMoveState::active = false;
  std::int64_t played = 0;
  std::int64_t judgedDead = 0;
  for (std::uint64_t seed = 1; seed <= 150; ++seed) {
    SimGame sim(seed);
    BoardLogic board(seed);
    CascadeResolver cascade(board);
    for (int move = 0; move < 40; ++move) {
      ASSERT_EQ(sim.Cells(), CellsOf(board.activeTiles)) << seed << " " << move;
      ASSERT_EQ(sim.JudgedDead(), MatchFinder::IsGameOver(board.activeTiles)) << seed;
      judgedDead += sim.JudgedDead() ? 1 : 0;
      const std::vector<SimGame::Move> moves = sim.CompletingMoves();
      ASSERT_EQ(moves.size(), FindCompletingShifts(board.activeTiles).size());
      if (moves.empty()) break;
      // A different shift each move, so that rows and columns of every line get played.
      const SimGame::Move& chosen = moves[static_cast<std::size_t>(move) % moves.size()];
      const LineShift& shift = chosen.shift;
      SafeMemory::SetInt("score", 0);
      const auto expected =
          cascade.Resolve(board.Move(shift.number, shift.distance, shift.isColumn), false);
      const SimGame::Cascade simulated = sim.Play(chosen);
      ASSERT_EQ(simulated.steps, expected.steps) << seed << " " << move;
      ASSERT_EQ(simulated.points, expected.points) << seed << " " << move;
      ++played;
    }
  }
  EXPECT_GT(played, 1000);
  EXPECT_GT(judgedDead, 0);  // boards the pattern calls dead were met and agreed on
  SafeMemory::Clear();
  GameModeManagerState::mode = GameMode::None;
}

TEST(SimGameTest, DealsTheBoardOfTheSameSeed) {
  GameModeManagerState::mode = GameMode::LimitedTurns;
  for (std::uint64_t seed = 1000; seed < 1300; ++seed) {
    EXPECT_EQ(SimGame(seed).Cells(), CellsOf(BoardLogic(seed).activeTiles)) << seed;
  }
  GameModeManagerState::mode = GameMode::None;
}

}  // namespace
}  // namespace vantrel
