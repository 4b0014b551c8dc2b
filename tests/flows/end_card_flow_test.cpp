/*
 * Plays games to each of their endings in the real scenes and checks the card that follows: title,
 * score, best line, payout and figures. A case fixes the mode, the ending and the best score
 * seeded beforehand. The test then plays one known match, forces the ending through SafeMemory or
 * the give-up button, and steps frames until the final score stands. A second suite lets a bot
 * play a whole game and holds the card against the JSON summary of the same run. The last tests
 * cover the time format and the menu opened while a game still runs.
 */
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay_bot.h"
#include "flow_fixture.h"
#include "modes/timer.h"
#include "platform/engine/ui_rect.h"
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
  // A label without text reads "?", so a missing best line cannot pass for the empty one a game
  // without a best expects.
  std::string Label(std::string_view name) const { return harness.LabelText(name).value_or("?"); }
  bool Shown(std::string_view name) const { return harness.Find(name) != nullptr; }
  // The figures and the payout stand raised into the best line's place.
  bool FiguresRaised() const {
    // A missing holder reads as not raised.
    const SceneObject* figures = harness.Find("EndFiguresHolder");
    return figures != nullptr && figures->GetComponent<UiRect>()->offset.y > kFiguresRest;
  }
  // Where the scene puts them under the best line.
  static constexpr float kFiguresRest = 117.5f;

  // Plays the known board's two-step move, as the last turn or not.
  void PlayTheMove(bool lastTurn) {
    // The order matters: the board is replaced first, then the turns are cut to 1 so that this
    // drag spends the last one. Column 2 goes down one cell over six frames, and on return its
    // match is still being cleared, so callers that need a settled board must wait for it.
    Load(MakeKnownBoard(true));
    if (lastTurn) SafeMemory::SetInt("turns", 1);
    Drag(2, 3, true, -1.0f, 6);
    ASSERT_TRUE(Board().isDestroying());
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
  // Taken before the ending, so that the later difference is this game's payout alone.
  const std::int32_t balance = Currency::GetBalance();
  switch (c.ending) {
    case Ending::ClockRanOut:
      PlayTheMove(false);
      // The clock counts in tenths, so 3 leaves 0.3 seconds. It is cut after the move, which has
      // to score first for the card to have points to show.
      SafeMemory::SetInt("time", 3);
      break;
    case Ending::TurnsRanOut:
      PlayTheMove(true);
      break;
    case Ending::GivenUp:
      PlayTheMove(false);
      // The cascade has to finish before the game is given up. The first press after it merely
      // arms the button, and the second ends the game.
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
  // The label is read on each frame until it shows the final text. The number follows the line
  // break, so "Score:\n1234" reads as 1234. A frame strictly between 0 and the score must turn up,
  // so a label that jumps straight to its value fails.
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
  // Five credits are paid for each full thousand, and the integer division drops the rest: 2500
  // pays 10 and 999 pays 0.
  EXPECT_EQ(Label("CreditsPaidTxt"), "+" + std::to_string(score / 1000 * 5) + " credits");
  EXPECT_EQ(Currency::GetBalance() - balance, score / 1000 * 5);
  EXPECT_EQ(Shown("NewBestTxt"), c.newBest);
  // A finished game's score already counts towards the best on the card: 1 before and 2500 scored
  // gives 2500, while 999999 stays as it is. A game given up leaves the earlier best, or no line
  // if there was none.
  const std::optional<std::int64_t> best =
      c.ending == Ending::GivenUp ? c.bestBefore
                                  : std::max<std::int64_t>(c.bestBefore.value_or(0), score);
  EXPECT_EQ(Label("BestScoreTxt"), best ? "Best: " + std::to_string(*best) : "");
  // Without a best line what stands below it closes the gap.
  EXPECT_EQ(FiguresRaised(), !best.has_value());
  // Once before the report and once after it.
  EXPECT_EQ(services.bestScoreRequests, (std::vector<std::string>{board, board}));
  // The card is not the paused menu.
  EXPECT_FALSE(Shown("PausedTxt"));
  EXPECT_FALSE(Shown("ResumeBtn"));
  EXPECT_FALSE(Shown("ForfeitTxt"));
}

// A best of 1 is there to be beaten by the single match played, and 999999 to stay out of its
// reach.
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

// The number after "key": in a line of JSON.
int JsonInt(const std::string& json, const std::string& key) {
  // The quotes and colon belong to the search, so a key that is the tail of a longer one does not
  // match. The 3 added below skips those three characters, and stoi stops at the comma after the
  // number. A missing key gives -1, which the checks for positive figures reject.
  const std::size_t at = json.find("\"" + key + "\":");
  if (at == std::string::npos) return -1;
  return std::stoi(json.substr(at + key.size() + 3));
}

// A type of its own, so that the suite runs with its own cases and not with the endings above. Its
// test reads just the mode from a case.
class EndCardFiguresFlowTest : public EndCardFlowTest {};

TEST_P(EndCardFiguresFlowTest, AWholeGamesFiguresAreTheExitLinesFigures) {
  const GameMode mode = GetParam().mode;
  Open(mode);
  StepUntilBoardWaits();
  AutoplayBot bot{harness.engine(), 5};
  // The bot acts before the frame and the watch looks after it, so the summary covers every frame
  // played. The frame limit ends the loop if the game never does.
  for (int frame = 0; frame < 20000 && !watch.finalScoreShown(); ++frame) {
    bot.BeforeFrame();
    harness.Step();
    watch.AfterFrame();
  }
  ASSERT_TRUE(watch.finalScoreShown());
  const std::string line = SummaryJson(watch.Summary());
  // Guards the comparisons below: a game without a move or a match would let the card and the
  // summary agree on zeros.
  ASSERT_GT(JsonInt(line, "moves"), 0) << line;
  ASSERT_GT(JsonInt(line, "tiles_cleared"), 2) << line;
  EXPECT_EQ(Label("MovesPlayedTxt"), "Moves: " + std::to_string(JsonInt(line, "moves")));
  EXPECT_EQ(Label("BestComboTxt"), "Best combo: " + std::to_string(JsonInt(line, "max_combo")));
  EXPECT_EQ(Label("TilesClearedTxt"),
            "Tiles cleared: " + std::to_string(JsonInt(line, "tiles_cleared")));
  EXPECT_EQ(Label("CreditsPaidTxt"),
            "+" + std::to_string(JsonInt(line, "credits_paid")) + " credits");
  if (mode == GameMode::TimeAttack) {
    // No Overtime was used: the time played is what went off the clock.
    const int played = Timer::INITIAL_TIME - SafeMemory::GetInt("time");
    EXPECT_EQ(Label("TimePlayedTxt"), "Time played: " + EndCard::TimePlayedText(played));
  } else {
    EXPECT_FALSE(Shown("TimePlayedTxt"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, EndCardFiguresFlowTest,
    ::testing::Values(EndCardCase{"TimeAttack", GameMode::TimeAttack, Ending::ClockRanOut,
                                  std::nullopt, "", false},
                      EndCardCase{"LimitedTurns", GameMode::LimitedTurns, Ending::TurnsRanOut,
                                  std::nullopt, "", false}),
    [](const ::testing::TestParamInfo<EndCardCase>& param) { return param.param.name; });

TEST(EndCardTest, TheTimePlayedReadsInMinutesAndWholeSeconds) {
  // Parts of a second are dropped, not rounded: 95 tenths are 9.5 seconds and read 0:09, and 1509
  // are 150.9 seconds and read 2:30.
  for (const auto& [tenths, text] : {std::pair{0, "0:00"}, std::pair{95, "0:09"},
                                     std::pair{1200, "2:00"}, std::pair{1509, "2:30"}}) {
    EXPECT_EQ(EndCard::TimePlayedText(tenths), text) << tenths;
  }
}

class PausedMenuFlowTest : public FlowTest {};

TEST_F(PausedMenuFlowTest, ARunningGamesMenuIsTitledPausedAndResumeGivesTheBoardBack) {
  Open(GameMode::TimeAttack);
  StepUntilBoardWaits();
  ASSERT_TRUE(harness.ClickButton("MenuBtn"));
  // The open flag is not enough: the menu must also have stopped toggling before its labels and
  // the clock are checked.
  ASSERT_TRUE(harness.StepUntil([this] { return Menu().open && !Menu().menuToggles; }, 120));
  EXPECT_EQ(harness.LabelText("PausedTxt"), "Paused");
  EXPECT_EQ(harness.LabelText("ResumeBtn"), "Resume");
  // Restart and Main Menu give the game up: the menu says so under its buttons.
  EXPECT_EQ(harness.LabelText("ForfeitTxt"), "Leaving now forfeits this game's credits");
  const std::int32_t time = SafeMemory::GetInt("time");
  // Sixty frames are many tenths of a second, so a clock still running under the menu would show.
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
