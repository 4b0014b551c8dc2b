/*
 * Checks how a move or bomb is played out as a chain of scored steps. Begin takes the first list
 * of tiles, Score raises the combo and adds the gain to the stored score, and Remove clears the
 * tiles and returns the next list, until HasStep is false. NextStep joins Score and Remove, and
 * Resolve runs the whole chain and sums it up. Score and combo are kept in SafeMemory rather than
 * in the resolver, so the tests set them first and read them back afterwards.
 */
#include "rules/cascade_resolver.h"

#include <gtest/gtest.h>

#include "board_fixtures.h"
#include "process_state.h"
#include "rules/board_logic.h"
#include "rules/game_mode.h"
#include "rules/match_finder.h"
#include "rules/safe_memory.h"

namespace vantrel {
namespace {

using testing_boards::NineQueue;
using testing_boards::NinesWith;

// Starts the combo at 99, a value no test expects, so a chain that failed to clear it would be
// noticed.
class CascadeResolverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ResetProcessState();
    GameModeManagerState::mode = GameMode::LimitedTurns;
    SafeMemory::SetInt("score", 0);
    SafeMemory::SetInt("combo", 99);
  }
  void TearDown() override { testing::ResetProcessState(); }

  // Column 0 holds 1 2 3 at the bottom; its queue is `queue`; all else is 9.
  BoardLogic BoardWithColumnZeroQueue(const std::array<int, 5>& queue) {
    BoardLogic board(8);
    // EXPECT is used because the ASSERT macros return without a value, which a function returning
    // a board cannot do.
    EXPECT_TRUE(board.LoadActiveTiles(NinesWith({{0, 0, 1}, {0, 1, 2}, {0, 2, 3}})));
    PlainProphecy prophecy = NineQueue();
    prophecy[0] = queue;
    EXPECT_TRUE(board.LoadProphecyTiles(prophecy));
    return board;
  }

  int turnsCounted = 0;
  std::function<void()> countTurn = [this] { ++turnsCounted; };
};

const TileList kBottomThree = {{0, 0}, {0, 1}, {0, 2}};

TEST_F(CascadeResolverTest, ThreeTilesWithAQuietRefillScoreOneStep) {
  BoardLogic board = BoardWithColumnZeroQueue({9, 9, 9, 9, 9});
  CascadeResolver cascade(board, countTurn);
  const auto summary = cascade.Resolve(kBottomThree, false);
  EXPECT_EQ(summary.steps, 1);
  EXPECT_EQ(summary.points, 30);
  EXPECT_EQ(SafeMemory::GetInt("combo"), 1);
  EXPECT_EQ(SafeMemory::GetInt("score"), 30);
  EXPECT_EQ(turnsCounted, 1);
}

TEST_F(CascadeResolverTest, RefillThatCompletesASequenceIsASecondStepAtComboTwo) {
  BoardLogic board = BoardWithColumnZeroQueue({4, 5, 6, 9, 9});
  CascadeResolver cascade(board, countTurn);
  cascade.Begin(kBottomThree, false);
  // Begin alone has cleared the 99 from SetUp; the combo rises only when a step is scored.
  EXPECT_EQ(SafeMemory::GetInt("combo"), 0);

  ASSERT_TRUE(cascade.HasStep());
  const CascadeStep first = cascade.Score();
  EXPECT_EQ(first.tiles, kBottomThree);
  EXPECT_EQ(first.combo, 1);
  EXPECT_EQ(first.gain, 30);
  // Scoring comes before the removal: the board still shows the old digits.
  EXPECT_EQ(board.activeTiles[0][0].Digit(), 1);
  // Removing 1 2 3 drops the four 9s to y = 0 to 3, so 4 5 6 from the queue land at y = 4 to 6 and
  // form the second step.
  EXPECT_EQ(cascade.Remove(), (TileList{{0, 4}, {0, 5}, {0, 6}}));

  const CascadeStep second = cascade.NextStep();
  EXPECT_EQ(second.combo, 2);
  // Three tiles are worth 30 and the combo multiplies that: 30 x 2 = 60, which brings the stored
  // score to 90.
  EXPECT_EQ(second.gain, 60);
  EXPECT_FALSE(cascade.HasStep());
  EXPECT_EQ(SafeMemory::GetInt("combo"), 2);
  EXPECT_EQ(SafeMemory::GetInt("score"), 90);
  EXPECT_EQ(turnsCounted, 1);
}

TEST_F(CascadeResolverTest, TheLastTurnStillScoresEveryStep) {
  BoardLogic board = BoardWithColumnZeroQueue({4, 5, 6, 9, 9});
  SafeMemory::SetInt("turns", 1);
  bool gameOver = false;
  // The callback takes the last turn and ends the game while the chain still has steps to score.
  // Both must count, 30 + 60 = 90, and the ended game then suppresses the dead board notice.
  CascadeResolver cascade(board, [&] {
    SafeMemory::SetInt("turns", SafeMemory::GetInt("turns") - 1);
    gameOver = SafeMemory::GetInt("turns") <= 0;
  });
  const auto summary = cascade.Resolve(kBottomThree, false);
  EXPECT_TRUE(gameOver);
  EXPECT_EQ(summary.steps, 2);
  EXPECT_EQ(SafeMemory::GetInt("score"), 90);
  EXPECT_FALSE(cascade.ShowsDeadBoardNotice(gameOver));
}

TEST_F(CascadeResolverTest, BombOfNineTilesScoresAtComboOneAndCountsNoTurn) {
  BoardLogic board = BoardWithColumnZeroQueue({9, 9, 9, 9, 9});
  CascadeResolver cascade(board, countTurn);
  TileList square;
  for (int x = 2; x <= 4; ++x) {
    for (int y = 2; y <= 4; ++y) square.push_back({x, y});
  }
  // The comma operator runs Begin before NextStep, so the step can be stored as a const in one
  // statement. The true flag marks the bomb and keeps the turn from being counted even in Limited
  // Turns.
  const CascadeStep step = (cascade.Begin(square, true), cascade.NextStep());
  EXPECT_EQ(step.gain, 467);
  EXPECT_EQ(step.combo, 1);
  EXPECT_EQ(turnsCounted, 0);
}

TEST_F(CascadeResolverTest, EmptyListScoresNothingButStillCountsTheTurn) {
  BoardLogic board = BoardWithColumnZeroQueue({9, 9, 9, 9, 9});
  CascadeResolver cascade(board, countTurn);
  const auto summary = cascade.Resolve({}, false);
  EXPECT_EQ(summary.steps, 0);
  EXPECT_EQ(SafeMemory::GetInt("combo"), 0);
  EXPECT_EQ(SafeMemory::GetInt("score"), 0);
  EXPECT_EQ(turnsCounted, 1);
  // Scoring with no step pending gives no gain and must not raise the combo either.
  EXPECT_EQ(cascade.Score().gain, 0);
  EXPECT_EQ(SafeMemory::GetInt("combo"), 0);
}

TEST_F(CascadeResolverTest, OnlyLimitedTurnsCountsTurns) {
  for (const GameMode mode : {GameMode::TimeAttack, GameMode::Tutorial, GameMode::None}) {
    // Set before the board is built. In Tutorial the constructor loads its own grids, which the
    // helper then replaces, so each mode plays the same position.
    GameModeManagerState::mode = mode;
    BoardLogic board = BoardWithColumnZeroQueue({9, 9, 9, 9, 9});
    CascadeResolver cascade(board, countTurn);
    EXPECT_EQ(cascade.Resolve(kBottomThree, false).points, 30);
  }
  EXPECT_EQ(turnsCounted, 0);
}

TEST_F(CascadeResolverTest, DeadBoardNoticeOnlyWhileTheGameGoesOn) {
  BoardLogic board = BoardWithColumnZeroQueue({9, 9, 9, 9, 9});
  CascadeResolver cascade(board);
  cascade.Resolve(kBottomThree, false);
  ASSERT_TRUE(MatchFinder::IsGameOver(board.activeTiles));  // all 9s
  EXPECT_TRUE(cascade.ShowsDeadBoardNotice(false));
  EXPECT_FALSE(cascade.ShowsDeadBoardNotice(true));

  // A fresh random board always has a move, so no notice is due even while the game goes on.
  BoardLogic live(5);
  CascadeResolver onLive(live);
  EXPECT_FALSE(onLive.ShowsDeadBoardNotice(false));
}

TEST_F(CascadeResolverTest, StepwiseAndWholeResolutionAgreeOnRandomGames) {
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    BoardLogic original(seed);
    TileList tiles;
    // Looks for the first row shift that completes a sequence. MoveRow has then already changed
    // the board, so the tiles it returned match the shifted digits; a seed without such a shift is
    // skipped.
    for (int line = 0; line < BOARD_SIZE && tiles.empty(); ++line) {
      for (int distance = 1; distance <= 6 && tiles.empty(); ++distance)
        tiles = original.MoveRow(line, distance);
    }
    if (tiles.empty()) continue;
    // Copied before Resolve changes the original, so both chains start from the same board, queue
    // and generator state and must refill with the same digits.
    BoardLogic stepwise = original;
    SafeMemory::SetInt("score", 0);
    const auto whole = CascadeResolver(original).Resolve(tiles, false);
    SafeMemory::SetInt("score", 0);
    CascadeResolver byStep(stepwise);
    byStep.Begin(tiles, false);
    std::int32_t points = 0;
    std::int32_t steps = 0;
    while (byStep.HasStep()) {
      points += byStep.Score().gain;
      byStep.Remove();
      ++steps;
    }
    EXPECT_EQ(points, whole.points) << seed;
    EXPECT_EQ(steps, whole.steps) << seed;
    EXPECT_EQ(stepwise.activeTiles, original.activeTiles) << seed;
    // A finished chain must leave no sequence behind.
    EXPECT_TRUE(MatchFinder::FindMatchingTiles(original.activeTiles).empty());
  }
}

}  // namespace
}  // namespace vantrel
