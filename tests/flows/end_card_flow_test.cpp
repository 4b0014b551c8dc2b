#include <optional>
#include <string>
#include <vector>

#include "flow_fixture.h"
#include "shell/end_card.h"

namespace vantrel::testing {
namespace {

enum class Ending { ClockRanOut, TurnsRanOut, GivenUp };

struct EndCardCase {
  const char* name;
  GameMode mode;
  Ending ending;
  // The mode's best on the leaderboard before the game, if any.
  std::optional<std::int64_t> bestBefore;
  const char* title;
  bool newBest;
};

class EndCardFlowTest : public FlowTest, public ::testing::WithParamInterface<EndCardCase> {
 protected:
  std::string Label(std::string_view name) const { return harness.LabelText(name).value_or("?"); }
  bool Shown(std::string_view name) const { return harness.Find(name) != nullptr; }

  // Plays the known board's two-step move, as the last turn or not.
  void PlayTheMove(bool lastTurn) {
    Load(MakeKnownBoard(true));
    if (lastTurn) SafeMemory::SetInt("turns", 1);
    Drag(2, 3, true, -1.0f, 6);
    ASSERT_TRUE(Board().isDestroying);
  }
};

TEST_P(EndCardFlowTest, TellsHowTheGameEndedTheScoreTheBestAndThePayout) {
  const EndCardCase& c = GetParam();
  const char* board = c.mode == GameMode::TimeAttack ? kTimeAttackBoard : kLimitedTurnsBoard;
  if (c.bestBefore) services.bestScores[board] = *c.bestBefore;
  Open(c.mode);
  StepUntilBoardWaits();
  // The leaderboards are read when the game ends, not while it starts.
  EXPECT_TRUE(services.bestScoreRequests.empty());
  const std::int32_t balance = Currency::GetBalance();
  switch (c.ending) {
    case Ending::ClockRanOut:
      PlayTheMove(false);
      SafeMemory::SetInt("time", 3);
      break;
    case Ending::TurnsRanOut:
      PlayTheMove(true);
      break;
    case Ending::GivenUp:
      PlayTheMove(false);
      StepUntilBoardWaits();
      ASSERT_TRUE(harness.ClickButton("EndGameBtn"));
      ASSERT_TRUE(harness.ClickButton("EndGameBtn"));
      break;
  }
  ASSERT_TRUE(harness.StepUntil([this] { return FinalScoreShown(); }, 1800));
  const std::int32_t score = SafeMemory::GetInt("score");
  ASSERT_GT(score, 0);
  const std::string final = "Score:\n" + std::to_string(score);

  // The score counts up from below to its value.
  std::optional<std::int32_t> seenBelow;
  ASSERT_TRUE(harness.StepUntil(
      [&] {
        const std::string text = Label("ScoreEndTxt");
        const std::int32_t shown = std::stoi(text.substr(text.find('\n') + 1));
        EXPECT_LE(shown, score);
        if (shown > 0 && shown < score) seenBelow = shown;
        return text == final;
      },
      120));
  EXPECT_TRUE(seenBelow.has_value());

  EXPECT_EQ(Label("EndTitleTxt"), c.title);
  EXPECT_EQ(Label("CreditsPaidTxt"), "+" + std::to_string(score / 1000 * 5) + " credits");
  EXPECT_EQ(Currency::GetBalance() - balance, score / 1000 * 5);
  EXPECT_EQ(Shown("NewBestTxt"), c.newBest);
  const std::optional<std::int64_t> best =
      c.ending == Ending::GivenUp ? c.bestBefore
                                  : std::max<std::int64_t>(c.bestBefore.value_or(0), score);
  EXPECT_EQ(Label("BestScoreTxt"), best ? "Best: " + std::to_string(*best) : "");
  // Once before the report and once after it.
  EXPECT_EQ(services.bestScoreRequests, (std::vector<std::string>{board, board}));
  // The card is not the paused menu.
  EXPECT_FALSE(Shown("PausedTxt"));
  EXPECT_FALSE(Shown("ResumeBtn"));
  EXPECT_FALSE(Shown("ForfeitTxt"));
}

INSTANTIATE_TEST_SUITE_P(
    Endings, EndCardFlowTest,
    ::testing::Values(EndCardCase{"ClockBeatsTheBest", GameMode::TimeAttack, Ending::ClockRanOut, 1,
                                  "Time's up!", true},
                      EndCardCase{"ClockFirstGame", GameMode::TimeAttack, Ending::ClockRanOut,
                                  std::nullopt, "Time's up!", true},
                      EndCardCase{"ClockBelowTheBest", GameMode::TimeAttack, Ending::ClockRanOut,
                                  999999, "Time's up!", false},
                      EndCardCase{"TurnsBeatTheBest", GameMode::LimitedTurns, Ending::TurnsRanOut,
                                  1, "Out of turns!", true},
                      EndCardCase{"TurnsBelowTheBest", GameMode::LimitedTurns, Ending::TurnsRanOut,
                                  999999, "Out of turns!", false},
                      // A game given up posts nothing, so it is never a new best.
                      EndCardCase{"GivenUpAboveTheBest", GameMode::LimitedTurns, Ending::GivenUp, 1,
                                  "Game over", false},
                      EndCardCase{"GivenUpTimeAttack", GameMode::TimeAttack, Ending::GivenUp,
                                  std::nullopt, "Game over", false}),
    [](const ::testing::TestParamInfo<EndCardCase>& param) { return param.param.name; });

class PausedMenuFlowTest : public FlowTest {};

TEST_F(PausedMenuFlowTest, ARunningGamesMenuIsTitledPausedAndResumeGivesTheBoardBack) {
  Open(GameMode::TimeAttack);
  StepUntilBoardWaits();
  ASSERT_TRUE(harness.ClickButton("MenuBtn"));
  ASSERT_TRUE(harness.StepUntil([this] { return Menu().open && !Menu().menuToggles; }, 120));
  EXPECT_EQ(harness.LabelText("PausedTxt"), "Paused");
  EXPECT_EQ(harness.LabelText("ResumeBtn"), "Resume");
  // Restart and Main Menu give the game up: the menu says so under its buttons.
  EXPECT_EQ(harness.LabelText("ForfeitTxt"), "Leaving now forfeits this game's credits");
  const std::int32_t time = SafeMemory::GetInt("time");
  harness.Step(60);
  EXPECT_EQ(SafeMemory::GetInt("time"), time);
  ASSERT_TRUE(harness.ClickButton("ResumeBtn"));
  StepUntilBoardWaits();
  EXPECT_FALSE(Menu().open);
  harness.Step(30);
  EXPECT_LT(SafeMemory::GetInt("time"), time);
}

}  // namespace
}  // namespace vantrel::testing
