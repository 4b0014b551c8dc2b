/*
 * Plays games in the real scene and checks the four power-ups: what a press changes, what it costs
 * and when it is refused. A test sets the stock first, opens a mode, then presses the buttons or
 * calls the scripts' actions directly. Results are read from the static flags, the stored stock,
 * the labels and the recorded resource events, which have to agree. Stock is spent when a power-up
 * takes effect, not when it is armed or aimed. The "time" counter runs in tenths of a second, and
 * 60 harness steps make one second.
 */
#include <algorithm>
#include <cmath>
#include <optional>

#include "board/col_row_mover.h"
#include "board/game_phase.h"
#include "board/tile_parts.h"
#include "economy/bomb.h"
#include "economy/overtime.h"
#include "economy/power_ups.h"
#include "economy/regenerate.h"
#include "flow_fixture.h"
#include "modes/end_game_btn.h"
#include "platform/engine/button.h"
#include "platform/engine/camera.h"
#include "platform/engine/renderers.h"
#include "platform/engine/ui_rect.h"
#include "scenes/tile_templates.h"

namespace vantrel::testing {
namespace {

// The stock a player comes to a game with, in device storage.
void Stock(std::int32_t regen, std::int32_t overtime, std::int32_t wrongMove, std::int32_t bomb) {
  // These are the keys that Stored reads back and UseEvents counts. Tests call this before opening
  // the game, so that the labels come up with the right numbers.
  PowerUps::ChangePowerUpLeft("regenLeft", regen);
  PowerUps::ChangePowerUpLeft("overtimeLeft", overtime);
  PowerUps::ChangePowerUpLeft("wrongMoveLeft", wrongMove);
  PowerUps::ChangePowerUpLeft("bombLeft", bomb);
}

class PowerUpFlowTest : public FlowTest {
 protected:
  // The flags are static and outlive a scene. Starting them at true means that any test where a
  // power-up works also proves that the new game cleared its flag.
  void SetUp() override {
    FlowTest::SetUp();
    // Left over from an earlier game: the new game's set-up clears them.
    Regenerate::used = true;
    Overtime::used = true;
    Bomb::used = true;
  }

  // Returns once the board takes moves. Tests that look at the ready countdown call Open
  // themselves instead.
  void Play(GameMode mode) {
    Open(mode);
    StepUntilBoardWaits();
  }

  template <class Script>
  Script& PowerUp(const char* buttonName) const {
    // Neither pointer is checked: the scene must be open, and the script must sit on the button
    // object itself.
    return *harness.Find(buttonName)->GetComponent<Script>();
  }
  Regenerate& Regen() const { return PowerUp<Regenerate>("RegenBtn"); }
  Overtime& OT() const { return PowerUp<Overtime>("OTBtn"); }
  WrongMove& WM() const { return PowerUp<WrongMove>("WMBtn"); }
  Bomb& TheBomb() const { return PowerUp<Bomb>("BombBtn"); }

  std::string Count(const char* labelName) const {
    // A missing label gives "?", which equals no expected count, so the comparison fails with a
    // readable message.
    return harness.LabelText(labelName).value_or("?");
  }
  std::int32_t Stored(const char* key) const { return Storage::GetSafeInt(key, -1); }
  // Compares whole events with ==, so the result is the number of times one unit of this key was
  // reported as used, not the number of units spent in all.
  int UseEvents(const std::string& key) const {
    const ResourceEvent use{ResourceFlow::Sink, key, 1.0f, "Use", "PowerUpUse"};
    const auto events = Events<ResourceEvent>();
    return static_cast<int>(std::count(events.begin(), events.end(), use));
  }
  // True needs the mover of each tile to be enabled; a single disabled one makes it false.
  // EXPECT_FALSE on it therefore proves only that at least one is off.
  bool MoversEnabled() const {
    for (const auto& column : Tiles().activeTileObjects()) {
      for (const SceneObject* tile : column) {
        if (!tile->GetComponent<ColRowMover>()->enabled()) return false;
      }
    }
    return true;
  }
  // Tiles are indexed by column, then row. The cast to a reference throws std::bad_cast if the
  // border is some other renderer, where a pointer cast would give null.
  Color BorderOf(int x, int y) const {
    const auto* parts = Tiles().activeTileObjects()[x][y]->GetComponent<TileParts>();
    return dynamic_cast<const SpriteRenderer&>(*parts->border).color;
  }
  // Goes by colour alone, so it counts correctly only while the select and normal borders have
  // different colours.
  int SelectedBorders() const {
    int selected = 0;
    for (int x = 0; x < BOARD_SIZE; ++x) {
      for (int y = 0; y < BOARD_SIZE; ++y) {
        if (BorderOf(x, y) == TheBomb().selectBorder.color) ++selected;
      }
    }
    return selected;
  }
  // The step after the press gives it a frame of its own before the release, and the last step
  // lets the scripts handle the release. A failed ASSERT in this helper leaves the helper only;
  // the test body runs on.
  void Tap(Vector2 world) {
    ASSERT_TRUE(harness.PressWorld(world));
    harness.Step();
    ASSERT_TRUE(harness.ReleaseWorld(world));
    harness.Step();
  }
  // Presses on a tile, slides below the board where nothing takes the pointer, lets go.
  void LetGoOffTheBoard(Vector2 tile) {
    // Keeps the tile's x, so the pointer goes straight down out of the board.
    const Vector2 below{tile.x, -1.5f};
    ASSERT_TRUE(harness.PressWorld(tile));
    harness.Step();
    ASSERT_TRUE(harness.MoveWorld(below));
    harness.Step();
    ASSERT_TRUE(harness.ReleaseWorld(below));
    harness.Step();
  }
  // Gives the game up with two presses and waits for the final score.
  void GiveUp() {
    ASSERT_TRUE(harness.ClickButton("EndGameBtn"));
    ASSERT_TRUE(harness.ClickButton("EndGameBtn"));
    // 900 steps allow 15 seconds for the ending to reach the final score.
    ASSERT_TRUE(harness.StepUntil([this] { return FinalScoreShown(); }, 900));
  }
};

TEST_F(PowerUpFlowTest, ANewGameClearsTheFlagsAndShowsTheStock) {
  // Four different numbers, so a label that showed another power-up's stock would be noticed.
  Stock(2, 0, 5, 1);
  // SetUp leaves the WrongMove flags alone, so they are dirtied here, before Play runs the set-up
  // that clears them.
  WrongMove::active = true;
  WrongMove::used = true;
  Play(GameMode::LimitedTurns);
  EXPECT_FALSE(Regenerate::used);
  EXPECT_FALSE(Overtime::used);
  EXPECT_FALSE(WrongMove::used);
  EXPECT_FALSE(WrongMove::active);
  EXPECT_FALSE(Bomb::used);
  EXPECT_EQ(Count("RegenLeftTxt"), "2");
  EXPECT_EQ(Count("OTLeftTxt"), "0");
  EXPECT_EQ(Count("WMLeftTxt"), "5");
  EXPECT_EQ(Count("BombLeftTxt"), "1");
}

TEST_F(PowerUpFlowTest, RegenerateDealsABoardWithAMoveOncePerGame) {
  Stock(2, 0, 0, 0);
  Play(GameMode::LimitedTurns);
  // A dead board, which is what Regenerate is for: the checkerboard of 1 and 5 alone.
  KnownBoard dead = MakeKnownBoard(false);
  for (int x = 0; x < BOARD_SIZE; ++x) {
    // (0, 0) gets 1, while (0, 1) and (1, 0) get 5: side-by-side neighbours always differ.
    for (int y = 0; y < BOARD_SIZE; ++y) dead.tiles[x][y] = (x + y) % 2 == 0 ? 1 : 5;
  }
  Load(dead);
  // Without this check the later "not over" would prove nothing, since the loaded board might have
  // had a move already.
  ASSERT_TRUE(MatchFinder::IsGameOver(Board().boardLogic()->activeTiles));
  // A copy, taken before the press: Regenerate may replace the tiles on the board but must leave
  // prophecyTiles as they were.
  const auto queue = Board().boardLogic()->prophecyTiles;

  ASSERT_TRUE(harness.ClickButton("RegenBtn"));
  EXPECT_FALSE(MatchFinder::IsGameOver(Board().boardLogic()->activeTiles));
  // The new board has to offer a move and yet hold no finished match.
  EXPECT_TRUE(MatchFinder::FindMatchingTiles(Board().boardLogic()->activeTiles).empty());
  EXPECT_EQ(Board().boardLogic()->prophecyTiles, queue);
  for (int x = 0; x < BOARD_SIZE; ++x) {
    // Compares what the tiles show with what the logic holds, so a board dealt in the logic but
    // not redrawn fails here.
    for (int y = 0; y < BOARD_SIZE; ++y) ASSERT_EQ(Shown(x, y), Digit(x, y));
  }
  EXPECT_TRUE(Regenerate::used);
  EXPECT_EQ(Stored("regenLeft"), 1);
  EXPECT_EQ(Count("RegenLeftTxt"), "1");
  EXPECT_EQ(UseEvents("regenLeft"), 1);
  EXPECT_EQ(SafeMemory::GetInt("turns"), 20);

  // Once a game, even with stock left.
  const auto board = Board().boardLogic()->activeTiles;
  ASSERT_TRUE(harness.ClickButton("RegenBtn"));
  EXPECT_EQ(Board().boardLogic()->activeTiles, board);
  EXPECT_EQ(Stored("regenLeft"), 1);
  EXPECT_EQ(UseEvents("regenLeft"), 1);
}

TEST_F(PowerUpFlowTest, APressWithoutStockDoesNothing) {
  Stock(0, 0, 0, 0);
  Play(GameMode::TimeAttack);
  const auto board = Board().boardLogic()->activeTiles;
  const std::int32_t time = SafeMemory::GetInt("time");
  for (const char* name : {"RegenBtn", "OTBtn", "WMBtn", "BombBtn"}) {
    ASSERT_TRUE(harness.ClickButton(name)) << name;
  }
  EXPECT_EQ(Board().boardLogic()->activeTiles, board);
  // The clock may run during the four clicks, so the time can be lower but not higher; an overtime
  // that took effect would have added 300.
  EXPECT_LE(SafeMemory::GetInt("time"), time);
  EXPECT_FALSE(WrongMove::active);
  EXPECT_FALSE(TheBomb().picking);
  EXPECT_FALSE(Regenerate::used || Overtime::used || WrongMove::used || Bomb::used);
  EXPECT_TRUE(Events<ResourceEvent>().empty());
}

// One mode's objective: the SafeMemory counter that overtime raises, its value before and after
// the press, and the text its label ends on.
struct OvertimeCase {
  GameMode mode;
  const char* key;
  std::int32_t before;
  std::int32_t after;
  const char* label;
  // What flies from the button to the objective's label.
  const char* gain;
};

class OvertimeFlowTest : public PowerUpFlowTest,
                         public ::testing::WithParamInterface<OvertimeCase> {};

TEST_P(OvertimeFlowTest, AddsToTheObjectiveOfTheMode) {
  const OvertimeCase& c = GetParam();
  Stock(0, 3, 0, 0);
  Play(c.mode);
  // The clock would tick on during the click and spoil the exact comparison with 350. Turns do not
  // run by themselves, so the other mode needs no pause.
  if (c.mode == GameMode::TimeAttack) Game()->modes->TimerPauseSafe(true);
  SafeMemory::SetInt(c.key, c.before);
  ASSERT_TRUE(harness.ClickButton("OTBtn"));
  EXPECT_EQ(SafeMemory::GetInt(c.key), c.after);
  // The label counts up to the new count: it is on its way still.
  EXPECT_NE(harness.LabelText("ObjectiveTxt"), c.label);
  EXPECT_EQ(harness.LabelText("PowerUpGainTxt"), c.gain);
  // Finds the object anew at each call and dereferences it unchecked, so the name must exist at
  // that moment. All places are in canvas coordinates and can be compared.
  const auto centre = [this](const char* name) {
    return PlaceOnCanvas(*harness.Find(name)).rect.center();
  };
  const Vector2 button = centre("OTBtn");
  const Vector2 objective = centre("ObjectiveTxt");
  // It leaves the button and comes to the objective's label.
  const float startY = centre("PowerUpGainTxt").y;
  // Asks only that the gain starts nearer to the button than to the objective, so the exact
  // starting place is left free.
  EXPECT_LT(std::abs(startY - button.y), std::abs(startY - objective.y));
  Vector2 last = centre("PowerUpGainTxt");
  ASSERT_TRUE(harness.StepUntil(
      [&] {
        // The null check has to come before centre, which would dereference the vanished label.
        // When the wait ends, last holds the place from the final frame in which the label still
        // existed.
        if (harness.Find("PowerUpGainTxt") == nullptr) return true;
        last = centre("PowerUpGainTxt");
        return false;
      },
      120));
  EXPECT_LT(std::abs(last.x - objective.x), 30.0f);
  EXPECT_LT(std::abs(last.y - objective.y), 30.0f);
  EXPECT_EQ(harness.LabelText("ObjectiveTxt"), c.label);
  EXPECT_TRUE(Overtime::used);
  EXPECT_EQ(Stored("overtimeLeft"), 2);
  EXPECT_EQ(Count("OTLeftTxt"), "2");
  EXPECT_EQ(UseEvents("overtimeLeft"), 1);
  // Two are left in stock, so it is the used flag that refuses this press: the time stays 350
  // rather than 650, the turns 5 rather than 7.
  ASSERT_TRUE(harness.ClickButton("OTBtn"));
  EXPECT_EQ(SafeMemory::GetInt(c.key), c.after);
  EXPECT_EQ(UseEvents("overtimeLeft"), 1);
}

// For the clock, 50 + 300 = 350 tenths, shown as 35.0; for the turns, 3 + 2 = 5.
INSTANTIATE_TEST_SUITE_P(Modes, OvertimeFlowTest,
                         ::testing::Values(OvertimeCase{GameMode::TimeAttack, "time", 50, 350,
                                                        "Time left:\n35.0", "+30 s"},
                                           OvertimeCase{GameMode::LimitedTurns, "turns", 3, 5,
                                                        "Turns left:\n5", "+2 turns"}));

TEST_F(PowerUpFlowTest, OvertimePastTheTenSecondMarkShakesTheClockOnceAtATime) {
  Stock(0, 1, 0, 0);
  Play(GameMode::TimeAttack);
  auto* rect = harness.Find("ObjectiveTxt")->GetComponent<UiRect>();
  // The resting offset must be read before the first shake moves the label, as the distances below
  // are measured from it.
  const Vector2 rest = rect->offset;
  // 10.2 seconds: the clock passes the ten-second mark at 100 on its way to 95, which starts the
  // first shake.
  SafeMemory::SetInt("time", 102);
  ASSERT_TRUE(harness.StepUntil([] { return SafeMemory::GetInt("time") <= 95; }, 120));
  ASSERT_TRUE(harness.ClickButton("OTBtn"));
  // 95 + 300 = 395; the margin of 5 leaves room for ticks around the click.
  EXPECT_GE(SafeMemory::GetInt("time"), 390);
  // The clock runs on from the larger value and crosses the mark a second time.
  SafeMemory::SetInt("time", 103);
  float farthest = 0.0f;
  ASSERT_TRUE(harness.StepUntil(
      [&] {
        // Sampled after each step until the clock runs out. From 103 that takes 10.3 seconds,
        // about 618 steps, well within the 900.
        farthest = std::max(farthest, (rect->offset - rest).Length());
        return SafeMemory::GetInt("time") <= 0;
      },
      900));
  // One shake of strength 5 at a time; stacked shakes would wander beyond it.
  EXPECT_LE(farthest, 5.0f * std::sqrt(2.0f) + 0.01f);
  harness.Step(30);
  // Exact equality: once the last shake has ended, no drift may remain.
  EXPECT_EQ(rect->offset, rest);
}

TEST_F(PowerUpFlowTest, WrongMoveKeepsAMoveThatCompletesNothingWithoutScoring) {
  Stock(0, 0, 2, 0);
  Play(GameMode::LimitedTurns);
  Load(MakeKnownBoard(false));
  // Both colours are read before arming, because arming puts the highlighted colour in the place
  // of the normal one.
  const Color normal = WM().button->colors().normalColor;
  const Color highlighted = WM().button->colors().highlightedColor;

  // Armed and disarmed again: nothing spent.
  ASSERT_TRUE(harness.ClickButton("WMBtn"));
  EXPECT_TRUE(WrongMove::active);
  EXPECT_EQ(WM().button->colors().normalColor, highlighted);
  ASSERT_TRUE(harness.ClickButton("WMBtn"));
  EXPECT_FALSE(WrongMove::active);
  EXPECT_EQ(WM().button->colors().normalColor, normal);
  EXPECT_EQ(Stored("wrongMoveLeft"), 2);

  ASSERT_TRUE(harness.ClickButton("WMBtn"));
  const auto before = Board().boardLogic()->activeTiles;
  // Slides row 5 by one cell to the right: the tile from (3, 5) is expected at (4, 5) afterwards.
  Drag(3, 5, false, 1.0f, 6);
  EXPECT_FALSE(Board().isDestroying());
  EXPECT_NE(Board().boardLogic()->activeTiles, before);
  EXPECT_EQ(Digit(4, 5), before[3][5].Digit());
  EXPECT_EQ(SafeMemory::GetInt("score"), 0);
  EXPECT_EQ(SafeMemory::GetInt("turns"), 20);
  EXPECT_FALSE(WrongMove::active);
  EXPECT_TRUE(WrongMove::used);
  EXPECT_EQ(WM().button->colors().normalColor, normal);
  // The stock falls from 2 to 1 with the kept move; arming and disarming above left it at 2.
  EXPECT_EQ(Stored("wrongMoveLeft"), 1);
  EXPECT_EQ(Count("WMLeftTxt"), "1");
  EXPECT_EQ(UseEvents("wrongMoveLeft"), 1);

  // Used for this game.
  ASSERT_TRUE(harness.ClickButton("WMBtn"));
  // One is still in stock, so the refusal comes from the used flag.
  EXPECT_FALSE(WrongMove::active);
}

// The cell aimed at and the cells expected to explode, listed column by column with the row
// rising, as tilesToExplode is compared with the whole list.
struct BombCase {
  int x;
  int y;
  TileList square;
};

class BombFlowTest : public PowerUpFlowTest, public ::testing::WithParamInterface<BombCase> {};

TEST_P(BombFlowTest, ExplodesTheSquareUnderTheReleaseWithoutCountingATurn) {
  const BombCase& c = GetParam();
  Stock(0, 0, 0, 1);
  Play(GameMode::LimitedTurns);
  Load(MakeKnownBoard(true));
  ASSERT_TRUE(harness.ClickButton("BombBtn"));
  EXPECT_TRUE(TheBomb().picking);
  // While the bomb is aimed the movers are off, so a press on a tile picks a square instead of
  // dragging a line.
  EXPECT_FALSE(MoversEnabled());
  EXPECT_EQ(Stored("bombLeft"), 1);

  ASSERT_TRUE(harness.PressWorld(TileWorld(c.x, c.y)));
  harness.Step();
  // The press alone marks the square; nothing explodes or is spent until the release.
  EXPECT_EQ(TheBomb().tilesToExplode, c.square);
  EXPECT_EQ(SelectedBorders(), static_cast<int>(c.square.size()));
  ASSERT_TRUE(harness.ReleaseWorld(TileWorld(c.x, c.y)));
  harness.Step();

  EXPECT_FALSE(TheBomb().picking);
  EXPECT_TRUE(Board().isDestroying());
  EXPECT_EQ(SelectedBorders(), 0);
  EXPECT_TRUE(Bomb::used);
  EXPECT_EQ(Stored("bombLeft"), 0);
  EXPECT_EQ(Count("BombLeftTxt"), "0");
  // The use is told with the spend, before the cascade (which a leave may cut short).
  EXPECT_EQ(UseEvents("bombLeft"), 1);
  StepUntilBoardWaits();
  // The movers are checked only now: the cascade has to end before lines can be dragged again.
  EXPECT_TRUE(MoversEnabled());
  EXPECT_EQ(UseEvents("bombLeft"), 1);
  EXPECT_EQ(SafeMemory::GetInt("turns"), 20);
  EXPECT_GT(SafeMemory::GetInt("score"), 0);
}

// The middle of the board gives all nine cells. At (3, 6) row 7 is off the board, which leaves
// six, and in the corner (0, 0) column -1 and row -1 fall away, which leaves four.
INSTANTIATE_TEST_SUITE_P(
    Squares, BombFlowTest,
    ::testing::Values(
        BombCase{3, 3, {{2, 2}, {2, 3}, {2, 4}, {3, 2}, {3, 3}, {3, 4}, {4, 2}, {4, 3}, {4, 4}}},
        BombCase{3, 6, {{2, 5}, {2, 6}, {3, 5}, {3, 6}, {4, 5}, {4, 6}}},
        BombCase{0, 0, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}}));

TEST_F(PowerUpFlowTest, SlidingTheFingerMovesTheSquareBeforeItExplodes) {
  Stock(0, 0, 0, 1);
  Play(GameMode::LimitedTurns);
  ASSERT_TRUE(harness.ClickButton("BombBtn"));
  ASSERT_TRUE(harness.PressWorld(TileWorld(1, 1)));
  harness.Step();
  EXPECT_EQ(TheBomb().x, 1);
  ASSERT_TRUE(harness.MoveWorld(TileWorld(5, 4)));
  harness.Step();
  EXPECT_EQ(TheBomb().x, 5);
  EXPECT_EQ(TheBomb().y, 4);
  // The new square covers columns 4 to 6 and rows 3 to 5, so (1, 1) lies outside it and must have
  // its normal border back.
  EXPECT_EQ(BorderOf(1, 1), TheBomb().normalBorder.color);
  EXPECT_EQ(BorderOf(5, 4), TheBomb().selectBorder.color);
  EXPECT_EQ(SelectedBorders(), 9);
  // Rows and columns stay where they are while the finger slides.
  EXPECT_EQ(Tiles().activeTileObjects()[5][4]->transform().localPosition(), (Vector3{5, 4, 0}));
  ASSERT_TRUE(harness.ReleaseWorld(TileWorld(5, 4)));
  harness.Step();
  EXPECT_TRUE(Bomb::used);
  // The list starts at the square's lowest column and row: 5 - 1 = 4 and 4 - 1 = 3. It is still
  // filled after the explosion has begun.
  EXPECT_EQ(TheBomb().tilesToExplode.front(), (BoardCoord{4, 3}));
}

// The window changes under a held aim: the square moves to the cell now under the pointer,
// which has not moved on the window.
TEST_F(PowerUpFlowTest, AnAimHeldAcrossAResizeTakesTheCellNowUnderThePointer) {
  Stock(0, 0, 0, 1);
  Play(GameMode::LimitedTurns);
  harness.ResizeOutput(1280, 720);
  harness.Step(3);
  ASSERT_TRUE(harness.ClickButton("BombBtn"));
  ASSERT_TRUE(harness.PressWorld(TileWorld(2, 4)));
  harness.Step();
  ASSERT_EQ(TheBomb().x, 2);
  // Held by reference, so the conversion after the resize uses the new window size.
  const Screen& screen = harness.engine().screen();
  // The window pixel must be taken before the resize, as it is what stays fixed while the board
  // moves beneath it.
  const PointF pixel = screen.ToOutput(harness.engine().input().pointerPosition());
  harness.ResizeOutput(1600, 1000);
  harness.Step(3);

  const Vector2 now = screen.FromOutput(pixel.x, pixel.y);
  const Vector2 world =
      harness.engine().mainCamera()->ScreenToWorldPoint({now.x, now.y, 0.0f}).xy();
  std::optional<BoardCoord> under;
  for (int x = 0; x < BOARD_SIZE; ++x) {
    for (int y = 0; y < BOARD_SIZE; ++y) {
      const Vector2 off = world - TileWorld(x, y);
      // Cells are one unit wide around their centres, so less than half a unit away on both axes
      // fits one cell at most; a point exactly on an edge fits none.
      if (std::fabs(off.x) < 0.5f && std::fabs(off.y) < 0.5f) under = BoardCoord{x, y};
    }
  }
  ASSERT_TRUE(under);
  // The resize has to bring another cell under the pointer, or an aim that never moved would pass.
  ASSERT_NE(*under, (BoardCoord{2, 4}));
  EXPECT_EQ(TheBomb().x, under->x);
  EXPECT_EQ(TheBomb().y, under->y);
  EXPECT_TRUE(TheBomb().picking);
}

TEST_F(PowerUpFlowTest, CancellingTheAimSpendsNothingAndFreesTheLines) {
  Stock(0, 0, 0, 1);
  Play(GameMode::LimitedTurns);
  const Color normal = TheBomb().button->colors().normalColor;
  ASSERT_TRUE(harness.ClickButton("BombBtn"));
  // Aimed at (2, 2), then lifted off the board: no explosion there.
  LetGoOffTheBoard(TileWorld(2, 2));
  EXPECT_TRUE(TheBomb().picking);
  // The last square stays marked after the lift, so the second press on the button has borders to
  // clear.
  EXPECT_EQ(SelectedBorders(), 9);
  ASSERT_TRUE(harness.ClickButton("BombBtn"));
  EXPECT_FALSE(TheBomb().picking);
  EXPECT_FALSE(Bomb::used);
  EXPECT_EQ(Stored("bombLeft"), 1);
  EXPECT_EQ(SelectedBorders(), 0);
  EXPECT_TRUE(MoversEnabled());
  EXPECT_EQ(TheBomb().button->colors().normalColor, normal);
  // A few more frames, in case an explosion were only delayed.
  harness.Step(5);
  EXPECT_FALSE(Board().isDestroying());
  EXPECT_TRUE(Events<ResourceEvent>().empty());
}

TEST_F(PowerUpFlowTest, AnInterfacePressOrASquareOffTheBoardKeepsTheAimGoing) {
  Stock(0, 0, 0, 1);
  Play(GameMode::LimitedTurns);
  // Something below the board that takes the pointer: its square covers no cell.
  SceneObject* stray = Board().sceneObject().CreateChild("Stray");
  // Even the square's upper row lies below row 0, so the list of tiles to explode must come out
  // empty.
  stray->transform().SetLocalPosition({3.0f, -2.5f, 0.0f});
  stray->AddComponent<BoxCollider>();
  ASSERT_TRUE(harness.ClickButton("BombBtn"));
  // With no Regenerate in stock this press does nothing itself; it shows that a press on the
  // interface is not taken for a target.
  ASSERT_TRUE(harness.ClickButton("RegenBtn"));
  EXPECT_TRUE(TheBomb().picking);
  Tap(stray->transform().position().xy());
  EXPECT_TRUE(TheBomb().picking);
  EXPECT_TRUE(TheBomb().tilesToExplode.empty());
  EXPECT_FALSE(Bomb::used);
  Tap(TileWorld(4, 4));
  EXPECT_TRUE(Bomb::used);
}

TEST_F(PowerUpFlowTest, OpeningTheMenuOrEndingTheGameCancelsTheAim) {
  Stock(0, 0, 0, 2);
  Play(GameMode::LimitedTurns);
  ASSERT_TRUE(harness.ClickButton("BombBtn"));
  // Marks a square first, so that the menu's cancelling has borders to restore.
  LetGoOffTheBoard(TileWorld(3, 3));
  ASSERT_TRUE(TheBomb().picking);
  ASSERT_TRUE(harness.ClickButton("MenuBtn"));
  ASSERT_TRUE(harness.StepUntil([this] { return Menu().open && !Menu().menuToggles; }, 120));
  EXPECT_FALSE(TheBomb().picking);
  EXPECT_EQ(SelectedBorders(), 0);
  harness.Step(5);
  EXPECT_FALSE(Bomb::used);
  EXPECT_EQ(Stored("bombLeft"), 2);
  ASSERT_TRUE(harness.ClickButton("MenuBtn"));
  StepUntilBoardWaits();
  EXPECT_TRUE(MoversEnabled());

  ASSERT_TRUE(harness.ClickButton("BombBtn"));
  ASSERT_TRUE(TheBomb().picking);
  GiveUp();
  EXPECT_FALSE(TheBomb().picking);
  EXPECT_FALSE(Bomb::used);
  // Both aims were cancelled, one by the menu and one by the end of the game, so the two bombs are
  // still there.
  EXPECT_EQ(Stored("bombLeft"), 2);
}

TEST_F(PowerUpFlowTest, TheEndOfADeadBoardNoticeCancelsTheAim) {
  Stock(0, 0, 0, 1);
  Play(GameMode::LimitedTurns);
  // With false, the cascade of this drag ends on a dead board and brings up the notice; the tests
  // that need play to go on after it load the board with true.
  Load(MakeKnownBoard(false));
  Drag(2, 3, true, -1.0f, 6);
  ASSERT_TRUE(harness.StepUntil([this] { return Game()->deadBoard->isShowing; }, 900));
  // Calls the action directly while the notice shows. The aim is accepted there, and it is the end
  // of the notice that has to cancel it.
  TheBomb().PickAndExplode();
  ASSERT_TRUE(TheBomb().picking);
  ASSERT_TRUE(harness.StepUntil([this] { return !Game()->deadBoard->isShowing; }, 900));
  harness.Step();
  EXPECT_FALSE(TheBomb().picking);
  EXPECT_FALSE(Bomb::used);
  EXPECT_EQ(Stored("bombLeft"), 1);
  EXPECT_TRUE(MoversEnabled());
}

// Each press goes to the action the button calls: in these states the buttons are shrunk
// away or play would not take them, and nothing may be spent.
TEST_F(PowerUpFlowTest, OvertimeAndWrongMoveAreTakenDuringACascadeInTheLastSeconds) {
  Stock(1, 1, 1, 1);
  Play(GameMode::TimeAttack);
  Load(MakeKnownBoard(true));
  SafeMemory::SetInt("time", 20);
  Drag(2, 3, true, -1.0f, 6);
  ASSERT_TRUE(Board().isDestroying());
  // Read after the drag, during which the clock may run. No frame is stepped between here and the
  // comparison, so the sum can be exact.
  const std::int32_t time = SafeMemory::GetInt("time");
  OT().AddAdditional();
  WM().Activate();
  EXPECT_TRUE(Board().isDestroying());
  EXPECT_TRUE(Overtime::used);
  EXPECT_EQ(SafeMemory::GetInt("time"), time + Overtime::ADDITIONAL_TIME);
  EXPECT_EQ(Stored("overtimeLeft"), 0);
  EXPECT_EQ(UseEvents("overtimeLeft"), 1);
  EXPECT_TRUE(WrongMove::active);
  // Arming during the cascade spends nothing yet.
  EXPECT_EQ(Stored("wrongMoveLeft"), 1);
  // The clock had 2 s left when the cascade began: with the 30 s added the game plays on.
  StepUntilBoardWaits();
  // Three seconds, longer than the two that were left, so without the added time the game would
  // have ended by now.
  harness.Step(3 * 60);
  EXPECT_FALSE(Game()->modes->tracker->gameOver);
  EXPECT_GT(SafeMemory::GetInt("time"), 0);
}

TEST_F(PowerUpFlowTest, PressesThatPlayCannotTakeSpendNothing) {
  Stock(1, 1, 1, 1);
  Open(GameMode::TimeAttack);
  const auto pressAll = [this] {
    Regen().RegenerateBoard();
    OT().AddAdditional();
    WM().Activate();
    TheBomb().PickAndExplode();
  };
  // One of each is in stock, so a single wrongly accepted press shows in a flag, a stored count or
  // an event.
  const auto nothingSpent = [this] {
    return !Regenerate::used && !Overtime::used && !WrongMove::active && !WrongMove::used &&
           !TheBomb().picking && !Bomb::used && Stored("regenLeft") == 1 &&
           Stored("overtimeLeft") == 1 && Stored("wrongMoveLeft") == 1 && Stored("bombLeft") == 1 &&
           UseEvents("regenLeft") + UseEvents("overtimeLeft") + UseEvents("wrongMoveLeft") +
                   UseEvents("bombLeft") ==
               0;
  };
  // The ready countdown.
  harness.Step(10);
  ASSERT_FALSE(Game()->ready->ready);
  pressAll();
  EXPECT_TRUE(nothingSpent());
  // 1200 tenths are the full two minutes: the countdown takes nothing from the clock, and an
  // accepted overtime would have made it 1500.
  EXPECT_EQ(SafeMemory::GetInt("time"), 1200);

  // A cascade: the two that work on the board wait for it.
  StepUntilBoardWaits();
  Load(MakeKnownBoard(true));
  Drag(2, 3, true, -1.0f, 6);
  ASSERT_TRUE(Board().isDestroying());
  const auto board = Board().boardLogic()->activeTiles;
  // Only these two are pressed, because overtime and wrong move are accepted during a cascade.
  Regen().RegenerateBoard();
  TheBomb().PickAndExplode();
  EXPECT_TRUE(nothingSpent());
  EXPECT_EQ(Board().boardLogic()->activeTiles, board);

  // The menu holds the board.
  StepUntilBoardWaits();
  Menu().ToggleMenuWrapper();
  harness.Step();
  // Pressed once while the menu is still opening and again when it is fully open, as both states
  // must refuse.
  pressAll();
  EXPECT_TRUE(nothingSpent());
  ASSERT_TRUE(harness.StepUntil([this] { return Menu().open && !Menu().menuToggles; }, 120));
  pressAll();
  EXPECT_TRUE(nothingSpent());
  Menu().ToggleMenuWrapper();
  StepUntilBoardWaits();

  // The game is over.
  GiveUp();
  const std::int32_t time = SafeMemory::GetInt("time");
  pressAll();
  EXPECT_TRUE(nothingSpent());
  EXPECT_EQ(SafeMemory::GetInt("time"), time);
}

// The last turn's cascade: the ending has begun and waits for it, and takes no power-up.
TEST_F(PowerUpFlowTest, TheCascadeOfTheLastTurnTakesNoPowerUp) {
  Stock(1, 1, 1, 1);
  Play(GameMode::LimitedTurns);
  // The drag below uses up this one turn, so the game counts as over while its cascade still runs.
  SafeMemory::SetInt("turns", 1);
  Load(MakeKnownBoard(true));
  Drag(2, 3, true, -1.0f, 6);
  ASSERT_TRUE(Board().isDestroying());
  ASSERT_TRUE(TrackerGameOver(Game()->modes));
  OT().AddAdditional();
  WM().Activate();
  EXPECT_FALSE(Overtime::used);
  // An accepted overtime would have made this 2 and brought the finished game back.
  EXPECT_EQ(SafeMemory::GetInt("turns"), 0);
  EXPECT_EQ(Stored("overtimeLeft"), 1);
  EXPECT_FALSE(WrongMove::active);
  Regen().RegenerateBoard();
  TheBomb().PickAndExplode();
  EXPECT_FALSE(Regenerate::used);
  EXPECT_FALSE(TheBomb().picking);
}

// The phase of a real game scene reads the flags its scripts keep.
TEST_F(PowerUpFlowTest, ThePhaseFollowsTheGame) {
  Stock(0, 0, 0, 1);
  Open(GameMode::LimitedTurns);
  const GamePhase* phase = Game()->phase;
  ASSERT_NE(phase, nullptr);
  // Checked before any waiting, while the countdown still runs.
  EXPECT_TRUE(phase->Holds(Phase::Countdown));
  StepUntilBoardWaits();
  EXPECT_TRUE(phase->Settled());

  Load(MakeKnownBoard(false));
  Drag(2, 3, true, -1.0f, 6);
  EXPECT_TRUE(phase->Holds(Phase::Cascade));
  ASSERT_TRUE(harness.StepUntil([phase] { return phase->Holds(Phase::DeadBoardNotice); }, 900));
  // Starts an aim under the notice. The wait below runs past the notice's end, which cancels the
  // aim, so the phase settles with the bomb unused.
  TheBomb().PickAndExplode();
  EXPECT_TRUE(phase->Holds(Phase::Aiming));
  EXPECT_FALSE(phase->Settled());
  StepUntilBoardWaits();
  EXPECT_FALSE(phase->Holds(Phase::Aiming));
  EXPECT_TRUE(phase->Settled());

  Menu().ToggleMenuWrapper();
  harness.Step();
  // One frame after the toggle the menu is not fully open yet, but the phase already counts as
  // held.
  EXPECT_TRUE(phase->Holds(Phase::MenuHeld));
  EXPECT_FALSE(phase->AcceptsMove());
  ASSERT_TRUE(harness.StepUntil([this] { return Menu().open && !Menu().menuToggles; }, 120));
  Menu().ToggleMenuWrapper();
  StepUntilBoardWaits();
  EXPECT_TRUE(phase->Settled());

  GiveUp();
  EXPECT_TRUE(phase->Holds(Phase::Over));
  EXPECT_FALSE(phase->AcceptsPowerUp(PowerUpKind::Overtime));
}

}  // namespace
}  // namespace vantrel::testing
