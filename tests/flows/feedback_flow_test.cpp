#include <string>
#include <vector>

#include "app/state_dump.h"
#include "board/audio_manager.h"
#include "board/combo_callout.h"
#include "board/effect_names.h"
#include "board/move_hint.h"
#include "board/pulse.h"
#include "board/score_display.h"
#include "board/step_gains.h"
#include "board/tile_parts.h"
#include "board/tile_view.h"
#include "economy/power_ups.h"
#include "flow_fixture.h"
#include "persistence/player_preferences.h"
#include "platform/engine/audio_source.h"
#include "rules/move_search.h"

namespace vantrel::testing {
namespace {

constexpr int kFramesPerSecond = 60;
constexpr int kHintFrames = static_cast<int>(MoveHint::kHintDelay * kFramesPerSecond);

class FeedbackFlowTest : public FlowTest {
 protected:
  MoveHint& Hint() const { return *Board().sceneObject().GetComponent<MoveHint>(); }
  const std::optional<LineShift>& Shown() const { return Hint().shown(); }

  // Where the face parts of tile (x, y) stand on it.
  Vector3 DigitOffset(int x, int y) const {
    return Tiles()
        .activeTileObjects()[x][y]
        ->GetComponent<TileParts>()
        ->label->transform()
        .localPosition();
  }
  Vector3 BorderOffset(int x, int y) const {
    return Tiles()
        .activeTileObjects()[x][y]
        ->GetComponent<TileParts>()
        ->border->transform()
        .localPosition();
  }

  // Steps `frames` frames; false if a hint showed in any of them.
  bool NoHintFor(int frames) {
    for (int i = 0; i < frames; ++i) {
      harness.Step();
      if (Shown()) return false;
    }
    return true;
  }

  std::string Dump() const { return StateDumpJson(harness.engine()); }
};

TEST_F(FeedbackFlowTest, ARefusedMoveChangesNothingButNudgesItsLineAndSounds) {
  Open(GameMode::LimitedTurns);
  StepUntilBoardWaits();
  Load(MakeKnownBoard(false));
  const auto tiles = Board().boardLogic()->activeTiles;
  const auto queue = Board().boardLogic()->prophecyTiles;
  const auto objects = Tiles().activeTileObjects();
  const std::string score = SafeMemory::Get("score");

  // Row 5 one cell right: nothing completes.
  Drag(3, 5, false, 1.0f, 6);
  EXPECT_TRUE(Playing(kRefusedSound));
  EXPECT_EQ(Board().boardLogic()->activeTiles, tiles);
  EXPECT_EQ(Board().boardLogic()->prophecyTiles, queue);
  EXPECT_EQ(Tiles().activeTileObjects(), objects);
  EXPECT_EQ(SafeMemory::Get("score"), score);
  EXPECT_EQ(SafeMemory::GetInt("turns"), 20);
  EXPECT_FALSE(Board().isDestroying());

  // Mid-nudge: the row's faces are off their tiles along the row only, the same for all
  // seven; the tiles stand on their cells, and other rows do not move.
  ASSERT_TRUE(Tiles().LineNudging());
  bool movedAlong = false;
  for (int frame = 0; frame < 6; ++frame) {
    harness.Step();
    const float along = DigitOffset(0, 5).x;
    movedAlong = movedAlong || along != 0.0f;
    EXPECT_LE(std::abs(along), TileView::kNudgeStrength + 1e-4f);
    for (int x = 0; x < BOARD_SIZE; ++x) {
      EXPECT_EQ(DigitOffset(x, 5).x, along);
      EXPECT_EQ(BorderOffset(x, 5).x, along);
      EXPECT_EQ(DigitOffset(x, 5).y, 0.0f);
      EXPECT_EQ(DigitOffset(x, 4).x, 0.0f);
      const Vector3 p = Tiles().activeTileObjects()[x][5]->transform().localPosition();
      EXPECT_EQ(p.x, static_cast<float>(x));
      EXPECT_EQ(p.y, 5.0f);
    }
  }
  EXPECT_TRUE(movedAlong);

  ASSERT_TRUE(harness.StepUntil([this] { return !Tiles().LineNudging(); }, kFramesPerSecond));
  for (int x = 0; x < BOARD_SIZE; ++x) {
    EXPECT_EQ(DigitOffset(x, 5).x, 0.0f);
    EXPECT_EQ(BorderOffset(x, 5).x, 0.0f);
  }
  EXPECT_EQ(Board().boardLogic()->activeTiles, tiles);
  EXPECT_TRUE(BoardWaits());
}

TEST_F(FeedbackFlowTest, AColumnRefusedNudgesUpAndDownOnly) {
  Open(GameMode::LimitedTurns);
  StepUntilBoardWaits();
  Load(MakeKnownBoard(false));
  Drag(4, 3, true, 1.0f, 6);
  ASSERT_TRUE(Tiles().LineNudging());
  bool movedAlong = false;
  for (int frame = 0; frame < 6; ++frame) {
    harness.Step();
    movedAlong = movedAlong || DigitOffset(4, 0).y != 0.0f;
    EXPECT_EQ(DigitOffset(4, 0).x, 0.0f);
    EXPECT_EQ(DigitOffset(4, 6).y, DigitOffset(4, 0).y);
  }
  EXPECT_TRUE(movedAlong);
}

TEST_F(FeedbackFlowTest, WithReducedMotionARefusedMoveSoundsButHoldsStill) {
  PlayerPreferences::reducedMotion = true;
  Open(GameMode::LimitedTurns);
  StepUntilBoardWaits();
  Load(MakeKnownBoard(false));
  Drag(3, 5, false, 1.0f, 6);
  EXPECT_TRUE(Playing(kRefusedSound));
  for (int frame = 0; frame < 12; ++frame) {
    harness.Step();
    for (int x = 0; x < BOARD_SIZE; ++x) EXPECT_EQ(DigitOffset(x, 5).x, 0.0f);
  }
}

// The known board's match: a first step, then a second called out as "×2".
class ComboCalloutFlowTest : public FeedbackFlowTest, public ::testing::WithParamInterface<bool> {
 protected:
  SceneObject* Callout() const { return harness.Find("ComboCalloutTxt"); }
  float CalloutScale() const { return Callout()->transform().localScale().x; }
};

TEST_P(ComboCalloutFlowTest, TheSecondStepIsCalledOutBesideTheComboTextThenGoes) {
  const bool reduced = GetParam();
  PlayerPreferences::reducedMotion = reduced;
  Open(GameMode::LimitedTurns);
  StepUntilBoardWaits();
  Load(MakeKnownBoard(true));
  Drag(2, 3, true, -1.0f, 6);
  // The first step is no combo: nothing is called out.
  EXPECT_EQ(Callout(), nullptr);
  EXPECT_NE(Dump().find("\"callout\":null,"), std::string::npos);
  ASSERT_TRUE(harness.StepUntil([this] { return Callout() != nullptr; }, 600));
  // The existing combo text shows as well.
  EXPECT_EQ(Game()->score->scoreText->text, "Combo 2X!");
  EXPECT_EQ(Callout()->GetComponent<TextLabel>()->text, "\u00d72");
  EXPECT_NE(Dump().find("\"callout\":2,"), std::string::npos) << Dump();
  const float rest = ComboCallout::RestScale(2);
  // It grows to its size; with reduced motion it stands at its size at once.
  if (reduced) {
    EXPECT_FLOAT_EQ(CalloutScale(), rest);
  } else {
    EXPECT_LT(CalloutScale(), rest);
  }
  bool reachedRest = false;
  ASSERT_TRUE(harness.StepUntil(
      [&] {
        if (Callout() == nullptr) return true;
        if (reduced) {
          EXPECT_FLOAT_EQ(CalloutScale(), rest);
        }
        reachedRest = reachedRest || CalloutScale() >= rest - 0.001f;
        return false;
      },
      120));
  EXPECT_TRUE(reachedRest);
  EXPECT_NE(Dump().find("\"callout\":null,"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Motion, ComboCalloutFlowTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) {
                           return param.param ? "ReducedMotion" : "FullMotion";
                         });

TEST(ComboCalloutTest, EachHigherStepIsCalledOutLargerUpToALimit) {
  EXPECT_FLOAT_EQ(ComboCallout::RestScale(2), ComboCallout::kBaseScale);
  for (std::int32_t step = 3; step <= 7; ++step) {
    EXPECT_GT(ComboCallout::RestScale(step), ComboCallout::RestScale(step - 1)) << step;
  }
  EXPECT_FLOAT_EQ(ComboCallout::RestScale(40), ComboCallout::kMaxScale);
}

TEST_F(FeedbackFlowTest, EachCascadeStepsPointsRiseFromWhereItsTilesWere) {
  Open(GameMode::LimitedTurns);
  StepUntilBoardWaits();
  Load(MakeKnownBoard(true));
  // Column 2 down by one: 7 8 9 along row 0 at x 0..2, then 7 8 9 at (2,0) (3,0) (3,1).
  Drag(2, 3, true, -1.0f, 6);
  const std::int32_t first = SafeMemory::GetInt("score");
  SceneObject* gain = harness.Find("StepGainTxt");
  ASSERT_NE(gain, nullptr);
  EXPECT_EQ(gain->GetComponent<TextLabel>()->text, "+" + std::to_string(first));
  EXPECT_EQ(gain->transform().localPosition().x, 1.0f);
  // Rising from row 0 since the release.
  EXPECT_GT(gain->transform().localPosition().y, 0.0f);
  EXPECT_LT(gain->transform().localPosition().y, 0.2f);
  // The combo text keeps the score label to itself; the gain has its own.
  ASSERT_TRUE(
      harness.StepUntil([this] { return Game()->score->scoreText->text == "Combo 2X!"; }, 600));
  const std::int32_t second = SafeMemory::GetInt("score") - first;
  bool shown = false;
  for (const auto& object : harness.engine().scenes().GetActiveScene()->roots()) {
    if (object->name() != "StepGains") continue;
    for (const auto& child : object->children()) {
      if (!child->activeSelf()) continue;
      const Vector3 p = child->transform().localPosition();
      if (child->GetComponent<TextLabel>()->text == "+" + std::to_string(second)) {
        shown = true;
        EXPECT_NEAR(p.x, 8.0f / 3.0f, 1e-4f);
        EXPECT_GE(p.y, 1.0f / 3.0f);
      }
    }
  }
  EXPECT_TRUE(shown);
  harness.Step(static_cast<int>(StepGains::kRiseDuration * kFramesPerSecond) + 1);
  StepUntilBoardWaits();
  EXPECT_EQ(harness.Find("StepGainTxt"), nullptr);
}

struct HintCase {
  const char* name;
  KnownBoard board;
  // The dead-board test calls it dead.
  bool patternDead;
  // The move the hint must show, or none.
  std::optional<LineShift> move;
};

std::vector<HintCase> HintCases() {
  return {
      {"known board", MakeKnownBoard(true), false, std::nullopt},
      // 1 2 at the right end of row 0 and 3 at its left end: only the row itself, carried
      // over its end, lines them up (by 2 to 6 cells; the search tries 2 first). The pattern
      // never shifts a pair's own line.
      {"pair and its end across the wrap", NinesWith({{5, 0, 1}, {6, 0, 2}, {0, 0, 3}}), true,
       LineShift{0, 2, false, 3}},
      // The same up column 3: 2 3 at its foot, 1 at its top (by 1 to 5 cells).
      {"column across the wrap", NinesWith({{3, 0, 2}, {3, 1, 3}, {3, 6, 1}}), true,
       LineShift{3, 1, true, 3}},
      {"nothing to do", NinesWith({}), true, std::nullopt},
  };
}

TEST_F(FeedbackFlowTest, TheHintShowsARealMoveAfterTenIdleSecondsOnEveryBoard) {
  Open(GameMode::LimitedTurns);
  StepUntilBoardWaits();
  for (const HintCase& c : HintCases()) {
    SCOPED_TRACE(c.name);
    Load(c.board);
    EXPECT_EQ(MatchFinder::IsGameOver(Board().boardLogic()->activeTiles), c.patternDead);
    const std::vector<LineShift> moves = FindCompletingMoves(*Board().boardLogic());
    // A hover is input: the wait starts again from here.
    harness.MoveWorld(TileWorld(3, 3) + Vector2{0.1f, 0.0f});
    // The hover's frame ends the rest, the next begins it again: ten seconds from there.
    ASSERT_TRUE(NoHintFor(kHintFrames + 1));
    harness.Step();
    if (moves.empty()) {
      EXPECT_FALSE(Shown());
      EXPECT_NE(Dump().find("\"hint\":null"), std::string::npos);
      continue;
    }
    ASSERT_TRUE(Shown());
    if (c.move) {
      EXPECT_EQ(*Shown(), *c.move);
    }
    BoardLogic trial = *Board().boardLogic();
    EXPECT_FALSE(trial.Move(Shown()->number, Shown()->distance, Shown()->isColumn).empty());
    const std::string key = Shown()->isColumn ? "column" : "row";
    EXPECT_NE(Dump().find("\"hint\":{\"" + key + "\":" + std::to_string(Shown()->number) +
                          ",\"distance\":" + std::to_string(Shown()->distance) + "}"),
              std::string::npos);
    // Any input takes it away.
    harness.MoveWorld(TileWorld(3, 3));
    harness.Step();
    EXPECT_FALSE(Shown());
  }
}

TEST_F(FeedbackFlowTest, ABoardLeftAloneRestsUntilTheHintIsDueAndDrawsItsPulse) {
  Open(GameMode::LimitedTurns);
  StepUntilBoardWaits();
  Load(MakeKnownBoard(true));
  Engine& engine = harness.engine();
  const auto atRest = [&] { return engine.NextWorkTime() > engine.time(); };
  harness.MoveWorld(TileWorld(3, 3));
  ASSERT_TRUE(harness.StepUntil(atRest, 240));
  // Nothing moves until the hint is due, ten seconds after the rest began: the loop may rest
  // in all but the frames of the game's repeating timers, and nothing is drawn.
  const std::uint64_t before = engine.drawPass().presentedFrames();
  int frames = 0;
  int resting = 0;
  while (!Shown() && frames < kHintFrames + 60) {
    harness.Step();
    ++frames;
    resting += atRest() ? 1 : 0;
  }
  ASSERT_TRUE(Shown());
  EXPECT_GT(frames, kHintFrames - 60);
  EXPECT_GE(resting, frames - 30);
  EXPECT_LE(engine.drawPass().presentedFrames() - before, 1u);
  // The pulse moves in steps, one drawn frame each, and the loop may rest between them.
  const std::uint64_t drawn = engine.drawPass().presentedFrames();
  const int frameCount = kFramesPerSecond / 2;
  int restingWhilePulsing = 0;
  for (int frame = 0; frame < frameCount; ++frame) {
    harness.Step();
    restingWhilePulsing += atRest() ? 1 : 0;
  }
  const auto steps = static_cast<int>(kGentlePulseStepRate / 2.0);
  EXPECT_NEAR(static_cast<double>(engine.drawPass().presentedFrames() - drawn), steps, 2.0);
  EXPECT_GE(restingWhilePulsing, frameCount - steps - 2);
}

TEST_F(FeedbackFlowTest, TheHintPulsesItsLineTowardsTheMoveAndLeavesItAtRest) {
  Open(GameMode::LimitedTurns);
  StepUntilBoardWaits();
  Load(NinesWith({{5, 0, 1}, {6, 0, 2}, {0, 0, 3}}));
  harness.Step(kHintFrames + 1);
  ASSERT_TRUE(Shown());
  // Row 0 by 2: the row leans right.
  ASSERT_EQ(*Shown(), (LineShift{0, 2, false, 3}));
  harness.Step(static_cast<int>(MoveHint::kPulseHalf * kFramesPerSecond));
  EXPECT_GT(DigitOffset(2, 0).x, 0.1f);
  EXPECT_GT(Tiles()
                .activeTileObjects()[2][0]
                ->GetComponent<TileParts>()
                ->label->transform()
                .localScale()
                .x,
            1.05f);
  EXPECT_EQ(DigitOffset(2, 1).x, 0.0f);
  harness.MoveWorld(TileWorld(3, 3));
  harness.Step();
  EXPECT_FALSE(Shown());
  for (int x = 0; x < BOARD_SIZE; ++x) {
    EXPECT_EQ(DigitOffset(x, 0).x, 0.0f);
    EXPECT_EQ(BorderOffset(x, 0).x, 0.0f);
  }
}

TEST_F(FeedbackFlowTest, TheHintWaitsForTheCascadeAndCountsFromItsEnd) {
  Open(GameMode::LimitedTurns);
  StepUntilBoardWaits();
  Load(MakeKnownBoard(true));
  harness.Step(kHintFrames - 2 * kFramesPerSecond);
  Drag(2, 3, true, -1.0f, 6);
  ASSERT_TRUE(Board().isDestroying());
  ASSERT_TRUE(harness.StepUntil(
      [this] {
        EXPECT_FALSE(Shown());
        return BoardWaits();
      },
      900));
  EXPECT_TRUE(NoHintFor(kHintFrames - 1));
  harness.Step(2);
  EXPECT_TRUE(Shown());
  EXPECT_TRUE(NoHintFor(0));
}

enum class Unsettled { Countdown, Menu, BombAim, GivenUp, Tutorial, SwitchedOff };

class HintNeverShowsTest : public FeedbackFlowTest,
                           public ::testing::WithParamInterface<Unsettled> {};

TEST_P(HintNeverShowsTest, InThisState) {
  const Unsettled state = GetParam();
  if (state == Unsettled::BombAim) PowerUps::ChangePowerUpLeft("bombLeft", 1);
  if (state == Unsettled::SwitchedOff) preferences->SetInt("hint", 0);
  Open(state == Unsettled::Tutorial ? GameMode::Tutorial : GameMode::LimitedTurns);
  if (state == Unsettled::Countdown) {
    ASSERT_TRUE(harness.StepUntil(
        [this] {
          EXPECT_FALSE(Shown());
          return BoardWaits();
        },
        900));
    return;
  }
  if (state == Unsettled::Tutorial) {
    EXPECT_TRUE(NoHintFor(3 * kHintFrames));
    return;
  }
  StepUntilBoardWaits();
  Load(MakeKnownBoard(true));
  switch (state) {
    case Unsettled::Menu:
      ASSERT_TRUE(harness.ClickButton("MenuBtn"));
      break;
    case Unsettled::BombAim:
      ASSERT_TRUE(harness.ClickButton("BombBtn"));
      break;
    case Unsettled::GivenUp:
      ASSERT_TRUE(harness.ClickButton("EndGameBtn"));
      ASSERT_TRUE(harness.ClickButton("EndGameBtn"));
      break;
    default:
      break;
  }
  EXPECT_TRUE(NoHintFor(kHintFrames + kFramesPerSecond));
}

INSTANTIATE_TEST_SUITE_P(States, HintNeverShowsTest,
                         ::testing::Values(Unsettled::Countdown, Unsettled::Menu,
                                           Unsettled::BombAim, Unsettled::GivenUp,
                                           Unsettled::Tutorial, Unsettled::SwitchedOff));

}  // namespace
}  // namespace vantrel::testing
