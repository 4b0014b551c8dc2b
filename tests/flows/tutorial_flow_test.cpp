/*
 * Plays the tutorial with button clicks and pointer drags, and checks its eight sections, the
 * messages between them, the power-ups it lends and the ways it can end. The fixture gives the
 * player a stock of power-ups and then opens the game in tutorial mode. A test then repeats one
 * cycle: step frames until the section's message waits, press continue, make the move the section
 * wants, and wait for the next message. Progress is read from the section counter that serves as
 * the mode's tracker, and outcomes from labels, events, storage and the summary of the run.
 */
#include "app/autoplay_bot.h"
#include "board/tile_parts.h"
#include "economy/bomb.h"
#include "economy/power_ups.h"
#include "economy/regenerate.h"
#include "flow_fixture.h"
#include "modes/section_counter.h"
#include "modes/tutorial_sections.h"
#include "platform/engine/renderers.h"
#include "rules/achievement_rules.h"
#include "rules/tutorial_boards.h"
#include "scenes/tile_templates.h"

namespace vantrel::testing {
namespace {

class TutorialFlowTest : public FlowTest {
 protected:
  void SetUp() override {
    // The stock must be written before Open, so that the tutorial starts with a player who already
    // owns power-ups. Five cannot be mistaken for the 0 or 1 that the tutorial shows as its own
    // counts.
    FlowTest::SetUp();
    // The player's own stock, which the tutorial must leave alone.
    for (const char* key : PowerUps::kKeys) PowerUps::ChangePowerUpLeft(key, 5);
    Open(GameMode::Tutorial);
  }

  GameModeManager& Modes() const { return *Game()->modes; }
  // Valid in tutorial mode, where the tracker is a SectionCounter. With a tracker of another type
  // the cast yields null and must not be dereferenced.
  SectionCounter& Sections() const {
    return *dynamic_cast<SectionCounter*>(Game()->modes->tracker);
  }
  std::string Objective() const { return harness.LabelText("ObjectiveTxt").value_or("?"); }
  std::string Message() const { return harness.LabelText("TutorialTxt").value_or("?"); }

  // The message of the section has opened and waits for continue.
  bool MessageWaits() const {
    const SceneObject* next = harness.Find("TutorialNextBtn");
    return Modes().tutorialShown && !Modes().tutorialOpens && next != nullptr &&
           next->transform().localScale().x == 1.0f && !Menu().menuToggles && !Menu().open;
  }
  // The section number is part of the wait, so a message of another section runs into the limit of
  // 1800 steps and fails with the expected section named.
  void StepUntilMessage(int section) {
    ASSERT_TRUE(harness.StepUntil(
        [&] { return MessageWaits() && Sections().sectionCurrent == section; }, 1800))
        << "section " << section;
    EXPECT_EQ(Objective(), "Section:\n" + std::to_string(section) + "/8");
    EXPECT_EQ(Message(), TutorialSectionAt(section).text);
  }
  void Continue() {
    ASSERT_TRUE(harness.ClickButton("TutorialNextBtn"));
    StepUntilBoardWaits();
    EXPECT_FALSE(Modes().TutorialPanel->activeSelf());
  }
  // Plays the best completing shift of the board with the pointer.
  void PlayCompletingShift() {
    const auto shifts = FindCompletingShifts(*Game());
    ASSERT_FALSE(shifts.empty());
    const BotShift& s = shifts.front();
    // A shift is given as a distance in one direction, so one longer than half the board is
    // dragged the shorter way round: a distance of BOARD_SIZE - 1 becomes -1 cell. The last
    // argument grows with the cells, 6 for one cell and 12 for two.
    const int cells = s.distance > BOARD_SIZE / 2 ? s.distance - BOARD_SIZE : s.distance;
    if (s.isColumn) {
      Drag(s.number, 3, true, static_cast<float>(cells), 6 * std::abs(cells));
    } else {
      Drag(3, s.number, false, static_cast<float>(cells), 6 * std::abs(cells));
    }
  }
  // Collects the highlighted tiles by comparing border colours with the mode manager's green. The
  // result is ordered by x and then y, and expected lists must be written in that order because
  // the vectors are compared element by element.
  std::vector<BoardCoord> Green() const {
    std::vector<BoardCoord> green;
    for (int x = 0; x < BOARD_SIZE; ++x) {
      for (int y = 0; y < BOARD_SIZE; ++y) {
        const auto* sprite = dynamic_cast<const SpriteRenderer*>(
            Tiles().activeTileObjects()[x][y]->GetComponent<TileParts>()->border);
        if (sprite->color == Modes().greenBorder.color) green.push_back({x, y});
      }
    }
    return green;
  }
  // The order is regenerate, overtime, wrong move, bomb, so {"0", "0", "1", "0"} means one wrong
  // move. A missing label gives "?" and fails the comparison.
  std::vector<std::string> Counts() const {
    std::vector<std::string> counts;
    for (const char* name : {"RegenLeftTxt", "OTLeftTxt", "WMLeftTxt", "BombLeftTxt"}) {
      counts.push_back(harness.LabelText(name).value_or("?"));
    }
    return counts;
  }
  // The corner tile stands for the whole board: hiding is read from its scale of zero.
  bool BoardHidden() const {
    return Tiles().activeTileObjects()[0][0]->transform().localScale().x == 0.0f;
  }
  int UseEvents() const {
    int uses = 0;
    for (const ResourceEvent& e : Events<ResourceEvent>()) uses += e.itemId == "PowerUpUse" ? 1 : 0;
    return uses;
  }
};

TEST_F(TutorialFlowTest, OpensOnSectionOneWithItsHighlightsAndTheBoardHiddenUntilContinue) {
  EXPECT_EQ(Objective(), "Section:\n1/8");
  StepUntilMessage(1);
  EXPECT_TRUE(BoardHidden());
  EXPECT_EQ(Green(), (std::vector<BoardCoord>{{0, 5}, {1, 5}, {2, 5}}));
  EXPECT_EQ(Counts(), (std::vector<std::string>{"0", "0", "0", "0"}));
  // The working copy in SafeMemory reads 0 although the fixture stocked five of each. The five
  // stay in Storage, which the next test checks at its end.
  for (const char* key : PowerUps::kKeys) EXPECT_EQ(SafeMemory::GetInt(key), 0) << key;
  EXPECT_EQ(Cascade().shakeDuration(), 3.0f);
  Continue();
  EXPECT_FALSE(BoardHidden());
}

TEST_F(TutorialFlowTest, PlaysThroughAllEightSectionsAndLeavesTheStockAlone) {
  StepUntilMessage(1);
  Continue();
  // Row 5 one cell right, as the message asks.
  Drag(3, 5, false, 1.0f, 6);
  ASSERT_TRUE(Board().isDestroying());
  EXPECT_TRUE(Green().empty());
  // The section changes only once the cascade (and its dead-board notice) is over.
  harness.Step(30);
  EXPECT_EQ(Sections().sectionCurrent, 1);

  StepUntilMessage(2);
  PlainBoard shown{};
  // The digits are copied into the same [x][y] layout as the tutorial board, so one comparison
  // covers every cell.
  for (int x = 0; x < BOARD_SIZE; ++x) {
    for (int y = 0; y < BOARD_SIZE; ++y) shown[x][y] = Digit(x, y);
  }
  EXPECT_EQ(shown, TutorialBoards::active2);
  EXPECT_EQ(Green(), (std::vector<BoardCoord>{{1, 1}, {1, 2}, {1, 3}, {1, 4}}));
  Continue();
  PlayCompletingShift();
  ASSERT_TRUE(Board().isDestroying());
  std::int32_t bestCombo = 0;
  ASSERT_TRUE(harness.StepUntil(
      [&] {
        // The combo is sampled on each check and its maximum kept, because a single read once
        // section 3 waits could miss the peak.
        bestCombo = std::max(bestCombo, SafeMemory::GetInt("combo"));
        return MessageWaits() && Sections().sectionCurrent == 3;
      },
      1800));
  EXPECT_EQ(bestCombo, 2);

  StepUntilMessage(3);
  EXPECT_EQ(Counts(), (std::vector<std::string>{"1", "0", "0", "0"}));
  Continue();
  // Using the power-up is enough to finish this section; no shift follows before the message of
  // section 4.
  ASSERT_TRUE(harness.ClickButton("RegenBtn"));
  EXPECT_EQ(Counts()[0], "0");

  StepUntilMessage(4);
  EXPECT_NE(Message().find("extra 30 seconds"), std::string::npos);
  EXPECT_EQ(Counts()[1], "1");
  Continue();
  ASSERT_TRUE(harness.ClickButton("OTBtn"));
  // Overtime alone tells its use in the tutorial.
  EXPECT_EQ(UseEvents(), 1);

  StepUntilMessage(5);
  EXPECT_EQ(Counts(), (std::vector<std::string>{"0", "0", "1", "0"}));
  Continue();
  ASSERT_TRUE(harness.ClickButton("WMBtn"));
  ASSERT_TRUE(WrongMove::active);
  // A move that completes nothing, kept.
  Load(MakeKnownBoard(false));
  Drag(3, 6, false, 1.0f, 6);
  EXPECT_FALSE(Board().isDestroying());
  EXPECT_TRUE(WrongMove::used);

  StepUntilMessage(6);
  EXPECT_EQ(Counts(), (std::vector<std::string>{"0", "0", "0", "1"}));
  Continue();
  ASSERT_TRUE(harness.ClickButton("BombBtn"));
  // Press and release get a frame each, so the game sees them as two separate inputs on the same
  // tile.
  ASSERT_TRUE(harness.PressWorld(TileWorld(3, 3)));
  harness.Step();
  ASSERT_TRUE(harness.ReleaseWorld(TileWorld(3, 3)));
  harness.Step();
  EXPECT_TRUE(Board().isDestroying());
  // The bomb has gone off, but the section stays at 6 while its tiles are still being destroyed.
  EXPECT_EQ(Sections().sectionCurrent, 6);

  StepUntilMessage(7);
  EXPECT_EQ(Counts(), (std::vector<std::string>{"0", "0", "0", "0"}));
  Continue();
  // Three quick presses: the section advances once.
  for (int press = 0; press < 3; ++press) ASSERT_TRUE(harness.ClickButton("EndGameBtn"));
  EXPECT_FALSE(Menu().finaleDone);
  StepUntilMessage(8);
  harness.Step(120);
  EXPECT_EQ(Sections().sectionCurrent, 8);
  EXPECT_FALSE(Menu().finaleDone);

  // Clicked directly and not through Continue, which would wait for a playable board: after
  // section 8 the button leads to the final score.
  ASSERT_TRUE(harness.ClickButton("TutorialNextBtn"));
  bool noticeShown = false;
  ASSERT_TRUE(harness.StepUntil(
      [&] {
        // The flag latches, because the notice and the final score need not be visible in the same
        // frame.
        noticeShown = noticeShown || harness.LabelText("AchievementNoticeTxt") ==
                                         "Achievement unlocked\nQuick Learner";
        return FinalScoreShown() && noticeShown;
      },
      900));
  // However much it scored and whatever it used, the tutorial earns only its own.
  for (const AchievementInfo& info : kAchievements) {
    EXPECT_EQ(Achievements::UnlockedOn(info.id).has_value(), info.id == achievement_ids::kTutorial)
        << info.id;
  }
  // Four power-ups were used in this run, yet none counts towards the achievement for trying them.
  EXPECT_EQ(Achievements::PowerUpsTried(), 0);
  const GameSummary summary = watch.Summary();
  EXPECT_EQ(summary.endedBy, "tutorial");
  EXPECT_EQ(summary.sectionsDone, 8);
  EXPECT_EQ(harness.LabelText("EndTitleTxt"), "Tutorial complete!");
  // The tutorial has no leaderboard: no best, no mark.
  EXPECT_EQ(harness.LabelText("BestScoreTxt"), "");
  EXPECT_EQ(harness.Find("NewBestTxt"), nullptr);
  EXPECT_EQ(summary.regenUsed + summary.overtimeUsed + summary.wrongMoveUsed + summary.bombUsed, 4);
  // Still the one event from overtime, so the wrong move and the bomb added none, although the
  // summary counts all four uses.
  EXPECT_EQ(UseEvents(), 1);
  std::vector<ProgressionEvent> endings;
  // Start events are skipped, which leaves the endings. There must be exactly one, and it has
  // status Fail even though the summary says all eight sections were done.
  for (const ProgressionEvent& e : Events<ProgressionEvent>()) {
    if (e.status != ProgressionStatus::Start) endings.push_back(e);
  }
  ASSERT_EQ(endings.size(), 1u);
  EXPECT_EQ(endings[0].status, ProgressionStatus::Fail);
  EXPECT_EQ(endings[0].progression02, "Tutorial");

  // The stock in storage is as it was, and reads back so after the tutorial.
  for (const char* key : PowerUps::kKeys) {
    // The default of -1 makes a missing key fail instead of passing for a stored value.
    EXPECT_EQ(Storage::GetSafeInt(key, -1), 5) << key;
    EXPECT_EQ(PowerUps::GetPowerUpLeft(key), 5) << key;
  }
}

TEST_F(TutorialFlowTest, OvertimeDuringACascadeAdvancesOnlyOnceTheCascadeIsOver) {
  // Sections 1 and 2 are passed with a completing shift and section 3 with the regenerate button,
  // which brings the test to the overtime section.
  for (int section = 1; section <= 3; ++section) {
    StepUntilMessage(section);
    Continue();
    if (section == 3) {
      ASSERT_TRUE(harness.ClickButton("RegenBtn"));
    } else {
      PlayCompletingShift();
    }
  }
  StepUntilMessage(4);
  Continue();
  PlayCompletingShift();
  ASSERT_TRUE(Board().isDestroying());
  ASSERT_TRUE(harness.ClickButton("OTBtn"));
  bool advancedMidCascade = false;
  ASSERT_TRUE(harness.StepUntil(
      [&] {
        // Checked on every pass of the wait and accumulated, since an early advance would be
        // invisible once the cascade has ended.
        advancedMidCascade |= Sections().sectionCurrent == 5 && Board().isDestroying();
        return MessageWaits() && Sections().sectionCurrent == 5;
      },
      1800));
  EXPECT_FALSE(advancedMidCascade);
  EXPECT_TRUE(BoardHidden());
  Continue();
  EXPECT_FALSE(BoardHidden());
}

TEST_F(TutorialFlowTest, TheMenuHidesTheMessageAndBringsTheSameOneBack) {
  StepUntilMessage(1);
  // A mark of the set-up having run: it must not run again.
  ShowTileBorder(*Tiles().activeTileObjects()[0][5], Modes().normalBorder);
  ASSERT_TRUE(harness.ClickButton("MenuBtn"));
  ASSERT_TRUE(harness.StepUntil([this] { return Menu().open && !Menu().menuToggles; }, 120));
  EXPECT_FALSE(Modes().TutorialPanel->activeSelf());
  EXPECT_TRUE(BoardHidden());
  ASSERT_TRUE(harness.ClickButton("MenuBtn"));
  StepUntilMessage(1);
  EXPECT_TRUE(BoardHidden());
  // Tile {0, 5} was repainted above. Had the set-up run again, it would be green and the list
  // would hold three tiles.
  EXPECT_EQ(Green(), (std::vector<BoardCoord>{{1, 5}, {2, 5}}));
  Continue();
}

TEST_F(TutorialFlowTest, OutsideTheGiveUpSectionTwoPressesEndTheTutorial) {
  StepUntilMessage(1);
  Continue();
  ASSERT_TRUE(harness.ClickButton("EndGameBtn"));
  ASSERT_TRUE(harness.ClickButton("EndGameBtn"));
  ASSERT_TRUE(harness.StepUntil([this] { return FinalScoreShown(); }, 900));
  EXPECT_EQ(watch.Summary().endedBy, "give-up");
  // Section 1 was open but not finished, so it does not count as done.
  EXPECT_EQ(watch.Summary().sectionsDone, 0);
  EXPECT_EQ(harness.LabelText("EndTitleTxt"), "Game over");
  EXPECT_EQ(Achievements::UnlockedOn(achievement_ids::kTutorial), std::nullopt);
  // Over: nothing moves the tutorial on any more.
  Sections().NextSection();
  harness.Step(60);
  EXPECT_EQ(Sections().sectionCurrent, 1);
}

}  // namespace
}  // namespace vantrel::testing
