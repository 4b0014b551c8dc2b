/*
 * Plays a limited-turns game with the bot and checks which shifts it finds, when it moves and when
 * it gives up. The fixture fixes the power-up stock, opens the game and waits for the board; a
 * test then loads a board and either asks for the shifts directly or runs frames through
 * PlayUntil. The stocked variant changes only that starting stock, so the same dead board leads to
 * power-ups first and to giving up later.
 */
#include "app/autoplay_bot.h"

#include <algorithm>

#include "economy/bomb.h"
#include "economy/power_ups.h"
#include "economy/regenerate.h"
#include "flow_fixture.h"

namespace vantrel::testing {
namespace {

class AutoplayBotTest : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    // The stock is set before the game opens. SetUp runs on the finished object, so an override of
    // StockAtStart already applies here.
    for (const char* key : PowerUps::kKeys) PowerUps::ChangePowerUpLeft(key, StockAtStart());
    Open(GameMode::LimitedTurns);
    StepUntilBoardWaits();
  }
  virtual std::int32_t StockAtStart() const { return 0; }
  // A checkerboard of 1 and 5, which never follow each other in a run such as 7 8 9. Column 1 down
  // by one would put 1 1 1 along row 0, so the tests also rely on equal digits not counting.
  static KnownBoard DeadBoard() {
    KnownBoard dead = MakeKnownBoard(false);
    for (int x = 0; x < BOARD_SIZE; ++x) {
      for (int y = 0; y < BOARD_SIZE; ++y) dead.tiles[x][y] = (x + y) % 2 == 0 ? 1 : 5;
    }
    return dead;
  }
  // Frames with the bot at the pointer, until the condition holds.
  bool PlayUntil(const std::function<bool()>& condition, int frameLimit) {
    for (int i = 0; i < frameLimit; ++i) {
      // Tested before the bot acts: a condition that already holds costs no frame and gives the
      // bot no further input.
      if (condition()) return true;
      bot.BeforeFrame();
      harness.Step();
      watch.AfterFrame();
    }
    return condition();
  }

  AutoplayBot bot{harness.engine(), 7};
};

TEST_F(AutoplayBotTest, FindsTheShiftsThatCompleteASequenceAndLeavesTheBoardAlone) {
  Load(MakeKnownBoard(true));
  const auto before = Board().boardLogic()->activeTiles;
  const std::vector<BotShift> shifts = FindCompletingShifts(*Game());
  EXPECT_EQ(Board().boardLogic()->activeTiles, before);
  const auto has = [&](int number, int distance, bool isColumn) {
    return std::any_of(shifts.begin(), shifts.end(), [&](const BotShift& s) {
      return s.number == number && s.distance == distance && s.isColumn == isColumn;
    });
  };
  // Distances count upwards around a ring of seven cells, so down by one is 7 - 1 = 6.
  EXPECT_TRUE(has(2, 6, true));  // column 2 down by one
  EXPECT_TRUE(has(6, 3, true));  // column 6 up by three
  EXPECT_TRUE(
      std::is_sorted(shifts.begin(), shifts.end(),
                     [](const BotShift& a, const BotShift& b) { return a.removed > b.removed; }));
  KnownBoard blocked = MakeKnownBoard(false);
  blocked.tiles[0][0] = 1;
  blocked.tiles[1][0] = 5;
  blocked.tiles[2][1] = 5;
  blocked.tiles[2][2] = 1;
  blocked.tiles[3][0] = 5;
  blocked.tiles[3][1] = 1;
  // Column 2 down by one now only brings a 5 beside the 5 of (1,0).
  Load(blocked);
  EXPECT_TRUE(FindCompletingShifts(*Game()).empty());
}

TEST_F(AutoplayBotTest, PlaysAMoveThroughThePointerAfterAPause) {
  Load(MakeKnownBoard(true));
  const double start = harness.engine().time();
  ASSERT_TRUE(PlayUntil([this] { return Board().isDestroying(); }, 300));
  EXPECT_GE(harness.engine().time() - start, 0.35);  // it thought first
  EXPECT_EQ(bot.dragsMade(), 1);
  // The turn is charged when the move is taken, 20 to 19, while the cascade still runs.
  EXPECT_EQ(SafeMemory::GetInt("turns"), 19);
}

TEST_F(AutoplayBotTest, GivesUpWithTwoPressesWhenNoShiftCompletesASequence) {
  Load(DeadBoard());
  ASSERT_TRUE(PlayUntil([this] { return FinalScoreShown(); }, 900));
  EXPECT_TRUE(bot.gaveUp());
  EXPECT_EQ(bot.dragsMade(), 0);
  EXPECT_TRUE(Game()->modes->playerGaveUp);
}

class StockedAutoplayBotTest : public AutoplayBotTest {
 protected:
  std::int32_t StockAtStart() const override { return 1; }
};

TEST_F(StockedAutoplayBotTest, OnADeadBoardUsesRegenerateThenTheBombAndOnlyThenGivesUp) {
  Load(DeadBoard());
  ASSERT_TRUE(PlayUntil([] { return Regenerate::used; }, 300));
  EXPECT_FALSE(MatchFinder::IsGameOver(Board().boardLogic()->activeTiles));
  EXPECT_FALSE(bot.gaveUp());
  // It plays on.
  ASSERT_TRUE(PlayUntil([this] { return Board().isDestroying(); }, 300));

  // Only PlayUntil calls the bot, so it makes no move while this cascade ends.
  StepUntilBoardWaits();
  Load(DeadBoard());
  ASSERT_TRUE(PlayUntil([] { return Bomb::used; }, 300));
  EXPECT_TRUE(Board().isDestroying());
  // Still 19 from the one drag: the bomb starts a cascade without costing a turn.
  EXPECT_EQ(SafeMemory::GetInt("turns"), 19);
  EXPECT_FALSE(bot.gaveUp());

  StepUntilBoardWaits();
  Load(DeadBoard());
  ASSERT_TRUE(PlayUntil([this] { return FinalScoreShown(); }, 900));
  EXPECT_TRUE(bot.gaveUp());
  // The default of -1 keeps a missing entry from passing as a stock used up.
  EXPECT_EQ(Storage::GetSafeInt("regenLeft", -1), 0);
  EXPECT_EQ(Storage::GetSafeInt("bombLeft", -1), 0);
  EXPECT_EQ(Storage::GetSafeInt("overtimeLeft", -1), 1);
  EXPECT_EQ(Storage::GetSafeInt("wrongMoveLeft", -1), 1);
  const GameSummary summary = watch.Summary();
  EXPECT_EQ(summary.regenUsed, 1);
  EXPECT_EQ(summary.bombUsed, 1);
  EXPECT_EQ(summary.overtimeUsed + summary.wrongMoveUsed, 0);
  // The bomb's cascade is no move.
  EXPECT_EQ(summary.moves, 1);
}

}  // namespace
}  // namespace vantrel::testing
