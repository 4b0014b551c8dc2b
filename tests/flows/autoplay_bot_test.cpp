#include "app/autoplay_bot.h"

#include <algorithm>

#include "flow_fixture.h"

namespace vantrel::testing {
namespace {

class AutoplayBotTest : public FlowTest {
 protected:
  void SetUp() override {
    FlowTest::SetUp();
    Open(GameMode::LimitedTurns);
    StepUntilBoardWaits();
  }
  // Frames with the bot at the pointer, until the condition holds.
  bool PlayUntil(const std::function<bool()>& condition, int frameLimit) {
    for (int i = 0; i < frameLimit; ++i) {
      if (condition()) return true;
      bot.BeforeFrame();
      harness.Step();
    }
    return condition();
  }

  AutoplayBot bot{harness.engine(), 7};
};

TEST_F(AutoplayBotTest, FindsTheShiftsThatCompleteASequenceAndLeavesTheBoardAlone) {
  Load(MakeKnownBoard(true));
  const auto before = Board().boardLogic->activeTiles;
  const std::vector<BotShift> shifts = FindCompletingShifts(*Game());
  EXPECT_EQ(Board().boardLogic->activeTiles, before);
  const auto has = [&](int number, int distance, bool isColumn) {
    return std::any_of(shifts.begin(), shifts.end(), [&](const BotShift& s) {
      return s.number == number && s.distance == distance && s.isColumn == isColumn;
    });
  };
  EXPECT_TRUE(has(2, 6, true));  // column 2 down by one
  EXPECT_TRUE(has(6, 3, true));  // column 6 up by three
  EXPECT_TRUE(std::is_sorted(shifts.begin(), shifts.end(), [](const BotShift& a, const BotShift& b) {
    return a.removed > b.removed;
  }));
  Load(MakeKnownBoard(false));
  Board().boardLogic->activeTiles[0][0] = EncodedDigit::Of(1);
  Board().boardLogic->activeTiles[1][0] = EncodedDigit::Of(5);
  Board().boardLogic->activeTiles[2][1] = EncodedDigit::Of(5);
  Board().boardLogic->activeTiles[2][2] = EncodedDigit::Of(1);
  Board().boardLogic->activeTiles[3][0] = EncodedDigit::Of(5);
  Board().boardLogic->activeTiles[3][1] = EncodedDigit::Of(1);
  EXPECT_TRUE(FindCompletingShifts(*Game()).empty());
}

TEST_F(AutoplayBotTest, PlaysAMoveThroughThePointerAfterAPause) {
  Load(MakeKnownBoard(true));
  const double start = harness.engine().time();
  ASSERT_TRUE(PlayUntil([this] { return Board().isDestroying; }, 300));
  EXPECT_GE(harness.engine().time() - start, 0.35);  // it thought first
  EXPECT_EQ(bot.dragsMade(), 1);
  EXPECT_EQ(SafeMemory::GetInt("turns"), 19);
}

TEST_F(AutoplayBotTest, GivesUpWithTwoPressesWhenNoShiftCompletesASequence) {
  KnownBoard dead = MakeKnownBoard(false);
  for (int x = 0; x < BOARD_SIZE; ++x) {
    for (int y = 0; y < BOARD_SIZE; ++y) dead.tiles[x][y] = (x + y) % 2 == 0 ? 1 : 5;
  }
  Load(dead);
  ASSERT_TRUE(PlayUntil([this] { return FinalScoreShown(); }, 900));
  EXPECT_TRUE(bot.gaveUp());
  EXPECT_EQ(bot.dragsMade(), 0);
  EXPECT_TRUE(Game()->modes->playerGaveUp);
}

}  // namespace
}  // namespace vantrel::testing
