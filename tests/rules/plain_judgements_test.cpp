#include "rules/plain_judgements.h"

#include <gtest/gtest.h>

#include <vector>

#include "rules/match_finder.h"
#include "rules/random_source.h"

namespace vantrel {
namespace {

BoardGrid GridOf(const PlainCells& cells) {
  BoardGrid grid{};
  for (int x = 0; x < BOARD_SIZE; ++x) {
    for (int y = 0; y < BOARD_SIZE; ++y) grid[x][y] = EncodedDigit::Of(cells[x][y]);
  }
  return grid;
}

// Boards drawn from a few digit sets: all digits (mostly alive), and sparse sets that leave
// many boards dead; every tenth board has empty (0) cells, as a board being dealt does.
std::vector<PlainCells> Boards() {
  const std::vector<std::vector<int>> digitSets = {
      {1, 2, 3, 4, 5, 6, 7, 8, 9}, {1, 4, 7}, {2, 3, 5, 6, 8, 9}, {1, 2, 4, 5, 7, 8}};
  std::vector<PlainCells> boards;
  RandomSource random(2024);
  for (int n = 0; n < 4000; ++n) {
    const std::vector<int>& digits = digitSets[static_cast<std::size_t>(n) % digitSets.size()];
    PlainCells cells{};
    for (auto& column : cells) {
      for (auto& cell : column) {
        cell = static_cast<std::uint8_t>(
            digits[random.NextBelow(static_cast<std::uint32_t>(digits.size()))]);
        if (n % 10 == 0 && random.NextBelow(4) == 0) cell = 0;
      }
    }
    boards.push_back(cells);
  }
  return boards;
}

TEST(PlainJudgementsTest, JudgeEveryBoardAsMatchFinderDoes) {
  std::size_t dead = 0;
  std::size_t initial = 0;
  for (const PlainCells& cells : Boards()) {
    const BoardGrid grid = GridOf(cells);
    const bool expected = MatchFinder::IsGameOver(grid);
    ASSERT_EQ(IsDeadByPattern(cells), expected);
    dead += expected ? 1 : 0;
    for (int x = -1; x <= BOARD_SIZE; ++x) {
      for (int y = -1; y <= BOARD_SIZE; ++y) {
        const bool completes = MatchFinder::CheckForInitialMatches(grid, x, y);
        ASSERT_EQ(CompletesInitialSequence(cells, x, y), completes) << x << " " << y;
        initial += completes ? 1 : 0;
      }
    }
  }
  // Both answers occur often enough to mean something.
  EXPECT_GT(dead, 300u);
  EXPECT_LT(dead, 3700u);
  EXPECT_GT(initial, 1000u);
  MatchFinder::ResetWorkingState();
}

}  // namespace
}  // namespace vantrel
