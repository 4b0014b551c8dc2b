/*
 * Plays games frame by frame through the test harness and checks the cues a player gets: power-up
 * button states, the dead-board line and glows, Overtime's count, the board turning over and the
 * glow of a held line. A test that needs power-ups stocks them before it opens a game, waits for
 * the board to take moves, then acts through clicks and drags. What follows is read from the scene
 * objects and, for button states and the glow, also from the JSON state dump, so the two must
 * agree. Many cues change in a frame update, not in the click, hence the single steps between an
 * action and its check. The reduced-motion preference is static and outlives a game, so the
 * fixture resets it after each test.
 */
#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/state_dump.h"
#include "board/board_turn_over.h"
#include "board/col_row_mover.h"
#include "board/drag_glow.h"
#include "board/effect_names.h"
#include "board/move_hint.h"
#include "board/tile_parts.h"
#include "economy/bomb.h"
#include "economy/dead_board_cue.h"
#include "economy/power_up_looks.h"
#include "economy/power_ups.h"
#include "flow_fixture.h"
#include "modes/timer.h"
#include "persistence/player_preferences.h"
#include "platform/engine/renderers.h"
#include "platform/engine/scene_object.h"
#include "rules/move_search.h"
#include "scenes/tile_templates.h"

namespace vantrel::testing {
namespace {

// Turns seconds into harness steps: 20 * kFramesPerSecond is 1200 steps.
constexpr int kFramesPerSecond = 60;

// The arguments follow the order of the power-up keys in the state dump, which States and the
// tables below share. Tests call this before Open, so the game starts with the stock in place.
void Stock(std::int32_t regen, std::int32_t overtime, std::int32_t wrongMove, std::int32_t bomb) {
  PowerUps::ChangePowerUpLeft("regenLeft", regen);
  PowerUps::ChangePowerUpLeft("overtimeLeft", overtime);
  PowerUps::ChangePowerUpLeft("wrongMoveLeft", wrongMove);
  PowerUps::ChangePowerUpLeft("bombLeft", bomb);
}

// Compares two lists as unordered collections. The lists come in by value, so the sorting leaves
// the caller's own order alone; a cell listed twice in one list and once in the other makes them
// differ.
bool SameCells(TileList a, TileList b) {
  const auto before = [](const BoardCoord& p, const BoardCoord& q) {
    return p.x != q.x ? p.x < q.x : p.y < q.y;
  };
  std::sort(a.begin(), a.end(), before);
  std::sort(b.begin(), b.end(), before);
  return a == b;
}

// Writes cells the way the dump does, with no spaces: (1,2) and (3,4) give [[1,2],[3,4]], and an
// empty list gives []. A change to the dump's spacing or nesting has to be repeated here.
std::string CellsJson(const TileList& cells) {
  std::string out = "[";
  for (std::size_t i = 0; i < cells.size(); ++i) {
    out +=
        (i > 0 ? ",[" : "[") + std::to_string(cells[i].x) + "," + std::to_string(cells[i].y) + "]";
  }
  return out + "]";
}

// Adds readers for the cues to the flow fixture, and the two longer routes that several tests
// share: through the dead-board notice and to the final score.
class PlayCuesFlowTest : public FlowTest {
 protected:
  void TearDown() override {
    // A static flag that some tests raise; without this reset the next test in the process would
    // run with reduced motion.
    PlayerPreferences::reducedMotion = false;
    FlowTest::TearDown();
  }
  std::string Dump() const { return StateDumpJson(harness.engine()); }
  // The dump's power-up states, in the order of the stock keys.
  std::string States(const char* regen, const char* overtime, const char* wrongMove,
                     const char* bomb) const {
    // Includes the closing brace, so a search for this text matches the whole power-up object: one
    // wrong state, another key order or an extra key makes it fail.
    return std::string("\"powerups\":{\"regenLeft\":\"") + regen + "\",\"overtimeLeft\":\"" +
           overtime + "\",\"wrongMoveLeft\":\"" + wrongMove + "\",\"bombLeft\":\"" + bomb + "\"}";
  }
  // Asks about the whole chain of parents, so an object under a hidden parent counts as inactive.
  // An object that is not found gives false as well.
  bool Active(const char* name) const {
    const SceneObject* object = harness.Find(name);
    return object != nullptr && object->ActiveInTree();
  }
  // The object `name` below the power-up button `button`.
  const SceneObject* Below(const char* button, const char* name) const {
    // Looks at direct children only. The search starts from the button because names such as
    // CueGlow occur under more than one button, where a search by name alone could not tell them
    // apart.
    for (const auto& child : harness.Find(button)->children()) {
      if (child->name() == name) return child.get();
    }
    return nullptr;
  }
  bool GlowLit(const char* button) const {
    const SceneObject* glow = Below(button, "CueGlow");
    // Reads the glow's own switch, not that of its parents, so the answer does not depend on
    // whether the button itself is visible.
    return glow != nullptr && glow->activeSelf();
  }
  std::uint8_t FaceAlpha(const char* button) const {
    return harness.Find(button)->GetComponent<Image>()->color.a;
  }
  DragGlow& Glow() const { return *Board().sceneObject().GetComponent<DragGlow>(); }
  DeadBoardCue& Cue() const {
    return *Util::FindRootObjectByName(harness.engine().scenes(), "HUDCanvas", "")
                ->GetComponent<DeadBoardCue>();
  }
  // A move that leaves a pattern-dead board, the notice, and the board replaced by `board`
  // while the notice hides it; then the first frames after the notice.
  void DeadBoardNoticeOver(const KnownBoard& board) {
    // The drag below needs this board: it is the one on which that move leads to the notice.
    Load(MakeKnownBoard(false));
    Drag(2, 3, true, -1.0f, 6);
    ASSERT_TRUE(harness.StepUntil([this] { return Game()->deadBoard->isShowing; }, 900));
    // Has to happen while the notice still shows, because the board is judged after the notice,
    // and the judgement must fall on the new board.
    Load(board);
    ASSERT_TRUE(harness.StepUntil([this] { return !Game()->deadBoard->isShowing; }, 900));
    harness.Step(2);
  }
  // Takes two clicks on the same button, each asserted to land, then waits for the final score. It
  // returns void because the ASSERT macros leave a function without a value.
  void GiveUp() {
    ASSERT_TRUE(harness.ClickButton("EndGameBtn"));
    ASSERT_TRUE(harness.ClickButton("EndGameBtn"));
    ASSERT_TRUE(harness.StepUntil([this] { return FinalScoreShown(); }, 900));
  }
};

// The moments form one continuous game: each starts from what the one before left behind, so their
// order matters and none can be moved or run alone. The stock has no bomb, which lets the table
// show "empty" beside "ready", and also that "not-now" wins over "empty" while the countdown, the
// menu, a cascade or the notice is on.
TEST_F(PlayCuesFlowTest, EachButtonShowsItsStateInEveryMomentOfTheGame) {
  Stock(1, 1, 1, 0);
  Open(GameMode::LimitedTurns);
  harness.Step();
  struct Moment {
    const char* name;
    // Brings the game from the previous moment to this one; void, so that the steps can use ASSERT
    // macros.
    std::function<void()> reach;
    std::array<const char*, 4> states;
  };
  const std::vector<Moment> moments{
      {"countdown", [] {}, {"not-now", "not-now", "not-now", "not-now"}},
      {"play", [this] { StepUntilBoardWaits(); }, {"ready", "ready", "ready", "empty"}},
      {"Wrong Move armed",
       [this] { ASSERT_TRUE(harness.ClickButton("WMBtn")); },
       {"ready", "ready", "armed", "empty"}},
      {"menu held, Wrong Move still armed",
       [this] {
         // Only one step follows, so the states are read while the menu has just begun to open.
         Menu().ToggleMenuWrapper();
         harness.Step();
       },
       {"not-now", "not-now", "armed", "not-now"}},
      {"menu closed, Wrong Move disarmed",
       [this] {
         // The menu has to finish opening before it is toggled again. The click on Wrong Move
         // afterwards is the second one, and it takes the armed state back to ready.
         ASSERT_TRUE(harness.StepUntil([this] { return Menu().open && !Menu().menuToggles; }, 120));
         Menu().ToggleMenuWrapper();
         StepUntilBoardWaits();
         ASSERT_TRUE(harness.ClickButton("WMBtn"));
       },
       {"ready", "ready", "ready", "empty"}},
      {"cascade",
       [this] {
         Load(MakeKnownBoard(true));
         Drag(2, 3, true, -1.0f, 6);
         // Checked right after the drag, with no further wait, so that the states are read during
         // the cascade: Regenerate and the bomb are held back, Overtime and Wrong Move are not.
         ASSERT_TRUE(Board().isDestroying());
       },
       {"not-now", "ready", "ready", "not-now"}},
      {"Overtime used",
       [this] {
         // Lets the cascade of the previous moment finish first. The only Overtime in stock is
         // then spent, and the button must read "used", not "empty".
         StepUntilBoardWaits();
         ASSERT_TRUE(harness.ClickButton("OTBtn"));
         harness.Step();
       },
       {"ready", "used", "ready", "empty"}},
      {"dead-board notice",
       [this] {
         Load(MakeKnownBoard(false));
         Drag(2, 3, true, -1.0f, 6);
         ASSERT_TRUE(harness.StepUntil([this] { return Game()->deadBoard->isShowing; }, 900));
       },
       {"not-now", "not-now", "not-now", "not-now"}},
      {"after the end", [this] { GiveUp(); }, {"not-now", "not-now", "not-now", "not-now"}},
  };
  // The same order as the four states, since one index walks both arrays.
  const char* const buttons[] = {"RegenBtn", "OTBtn", "WMBtn", "BombBtn"};
  for (const Moment& moment : moments) {
    SCOPED_TRACE(moment.name);
    moment.reach();
    // One more frame, so that the buttons and the dump reflect what the moment just did.
    harness.Step();
    const auto& s = moment.states;
    const std::string dump = Dump();
    EXPECT_NE(dump.find(States(s[0], s[1], s[2], s[3])), std::string::npos) << dump;
    for (std::size_t i = 0; i < 4; ++i) {
      const std::string state = s[i];
      // Ready and armed buttons keep an opaque face; the other three states are dimmed. The mark
      // checked below sets "used" apart from the other dimmed ones.
      const bool dimmed = state == "not-now" || state == "used" || state == "empty";
      EXPECT_EQ(FaceAlpha(buttons[i]) < 255, dimmed) << buttons[i];
      EXPECT_EQ(Below(buttons[i], "UsedMark")->activeSelf(), state == "used") << buttons[i];
    }
  }
}

TEST_F(PlayCuesFlowTest, AnArmedBombShowsArmedAndItsUseShowsUsed) {
  Stock(0, 0, 0, 1);
  Open(GameMode::LimitedTurns);
  StepUntilBoardWaits();
  ASSERT_TRUE(harness.ClickButton("BombBtn"));
  harness.Step();
  EXPECT_NE(Dump().find(States("empty", "empty", "empty", "armed")), std::string::npos);
  // The click only armed the bomb; pressing and releasing on a tile sets it off. The step between
  // lets the game see the press as a frame of its own.
  ASSERT_TRUE(harness.PressWorld(TileWorld(3, 3)));
  harness.Step();
  ASSERT_TRUE(harness.ReleaseWorld(TileWorld(3, 3)));
  // The used flag alone is not enough to go on, as tiles may still be bursting; both conditions
  // must hold in the same frame.
  ASSERT_TRUE(harness.StepUntil([this] { return Bomb::used && !Board().isDestroying(); }, 900));
  StepUntilBoardWaits();
  harness.Step();
  EXPECT_TRUE(Bomb::used);
  EXPECT_NE(Dump().find(States("empty", "empty", "empty", "used")), std::string::npos) << Dump();
}

// Separates the three ways a click can go: a ready button plays, a used one stays silent about the
// store, and only an empty one brings the note.
TEST_F(PlayCuesFlowTest, AnEmptyButtonRefusesAndSendsThePlayerToTheStoreForTwoSeconds) {
  Stock(1, 0, 0, 0);
  Open(GameMode::LimitedTurns);
  StepUntilBoardWaits();
  EXPECT_FALSE(Active("StoreNote"));
  // A ready button plays: no note.
  ASSERT_TRUE(harness.ClickButton("RegenBtn"));
  harness.Step();
  EXPECT_FALSE(Active("StoreNote"));
  // Used is not empty either.
  ASSERT_TRUE(harness.ClickButton("RegenBtn"));
  harness.Step();
  EXPECT_FALSE(Active("StoreNote"));

  ASSERT_TRUE(harness.ClickButton("BombBtn"));
  // Read before any step, so the refusal must sound within the click itself; the note is checked
  // one frame later.
  EXPECT_TRUE(Playing(kRefusedSound));
  harness.Step();
  EXPECT_TRUE(Active("StoreNote"));
  EXPECT_EQ(harness.LabelText("StoreNoteTxt"), "Buy in the Store");
  EXPECT_FALSE(Bomb::used);
  // The margins keep the check off the exact frame. With a note of two seconds this is 110 steps,
  // 111 since the click, so the note still stands; 20 more make 131, past the 120 of its life.
  harness.Step(static_cast<int>(PowerUpLooks::kNoteSeconds * kFramesPerSecond) - 10);
  EXPECT_TRUE(Active("StoreNote"));
  harness.Step(20);
  EXPECT_FALSE(Active("StoreNote"));
  // The menu takes it away with the buttons.
  ASSERT_TRUE(harness.ClickButton("BombBtn"));
  harness.Step();
  ASSERT_TRUE(Active("StoreNote"));
  Menu().ToggleMenuWrapper();
  harness.Step();
  EXPECT_FALSE(Active("StoreNote"));
}

TEST_F(PlayCuesFlowTest, InTheTutorialAnEmptyButtonSaysNothingOfTheStore) {
  // Three of each are in stock, yet the bomb must read "empty" below: the tutorial does not go by
  // the player's stock.
  Stock(3, 3, 3, 3);
  Open(GameMode::Tutorial);
  ASSERT_TRUE(harness.StepUntil([this] { return Game() && Game()->modes->tutorialShown; }, 900));
  // The condition itself clicks, and is tried again each frame until the button takes the click.
  ASSERT_TRUE(harness.StepUntil([this] { return harness.ClickButton("TutorialNextBtn"); }, 300));
  StepUntilBoardWaits();
  ASSERT_TRUE(harness.ClickButton("BombBtn"));
  harness.Step();
  EXPECT_NE(Dump().find("\"bombLeft\":\"empty\""), std::string::npos) << Dump();
  harness.Step();
  EXPECT_FALSE(Active("StoreNote"));
}

TEST_F(PlayCuesFlowTest, ADeadBoardWithStockLightsThePowerUpsThatHelp) {
  Stock(1, 1, 0, 1);
  Open(GameMode::LimitedTurns);
  StepUntilBoardWaits();
  // A board without a completing move, so power-ups are the only help left.
  DeadBoardNoticeOver(NinesWith({}));
  EXPECT_TRUE(Cue().showing());
  EXPECT_EQ(harness.LabelText("DeadBoardTxt"), DeadBoardCue::kWithPowerUps);
  EXPECT_TRUE(GlowLit("RegenBtn"));
  EXPECT_TRUE(GlowLit("BombBtn"));
  // None in stock, and Overtime does not help a board.
  EXPECT_FALSE(GlowLit("WMBtn"));
  EXPECT_FALSE(GlowLit("OTBtn"));
  EXPECT_FALSE(Below("EndGameBtn", "CueGlow")->activeSelf());
  // The game goes on by itself as long as the player wants.
  harness.Step(20 * kFramesPerSecond);
  EXPECT_FALSE(Tracker().gameOver);
  EXPECT_TRUE(Cue().showing());
  // The menu hides the cue; closed, it is back.
  Menu().ToggleMenuWrapper();
  harness.Step();
  EXPECT_FALSE(Active("DeadBoardLine"));
  ASSERT_TRUE(harness.StepUntil([this] { return Menu().open && !Menu().menuToggles; }, 120));
  Menu().ToggleMenuWrapper();
  StepUntilBoardWaits();
  harness.Step();
  EXPECT_TRUE(Active("DeadBoardLine"));
  // A new board ends it.
  ASSERT_TRUE(harness.ClickButton("RegenBtn"));
  harness.Step();
  EXPECT_FALSE(Cue().showing());
  EXPECT_FALSE(Active("DeadBoardLine"));
  EXPECT_FALSE(GlowLit("BombBtn"));
}

TEST_F(PlayCuesFlowTest, ADeadBoardWithoutStockLightsGiveUp) {
  // Two Overtimes are in stock on purpose: they give turns, not a new board, so they must count as
  // no help and leave giving up as the only advice.
  Stock(0, 2, 0, 0);
  Open(GameMode::LimitedTurns);
  StepUntilBoardWaits();
  DeadBoardNoticeOver(NinesWith({}));
  EXPECT_EQ(harness.LabelText("DeadBoardTxt"), DeadBoardCue::kGiveUpOnly);
  EXPECT_TRUE(Below("EndGameBtn", "CueGlow")->activeSelf());
  for (const char* button : {"RegenBtn", "OTBtn", "WMBtn", "BombBtn"}) {
    EXPECT_FALSE(GlowLit(button)) << button;
  }
  harness.Step(20 * kFramesPerSecond);
  EXPECT_FALSE(Tracker().gameOver);
  GiveUp();
  EXPECT_FALSE(Active("DeadBoardLine"));
}

// The board is judged once it stands in play again; until then nothing asks for frames.
TEST_F(PlayCuesFlowTest, AMenuOpenedDuringTheNoticeLetsTheLoopRest) {
  Stock(1, 0, 0, 0);
  Open(GameMode::LimitedTurns);
  StepUntilBoardWaits();
  Load(MakeKnownBoard(false));
  Drag(2, 3, true, -1.0f, 6);
  ASSERT_TRUE(harness.StepUntil([this] { return Game()->deadBoard->isShowing; }, 900));
  Load(NinesWith({}));
  Menu().ToggleMenuWrapper();
  // Waits for the notice to end with the menu fully open, the state in which the board is not yet
  // back in play.
  ASSERT_TRUE(harness.StepUntil(
      [this] { return !Game()->deadBoard->isShowing && Menu().open && !Menu().menuToggles; }, 900));
  Engine& engine = harness.engine();
  // The next work lies later than the current time, so the loop may sleep. A cue that kept polling
  // for the board while the menu is open would hold this false for all 240 frames.
  ASSERT_TRUE(harness.StepUntil([&] { return engine.NextWorkTime() > engine.time(); }, 240));
  EXPECT_FALSE(Cue().showing());
  Menu().ToggleMenuWrapper();
  StepUntilBoardWaits();
  harness.Step();
  EXPECT_TRUE(Cue().showing());
}

TEST_F(PlayCuesFlowTest, AfterTheNoticeAMoveThePatternMissedIsHintedAtOnce) {
  Stock(1, 0, 0, 0);
  Open(GameMode::LimitedTurns);
  StepUntilBoardWaits();
  // 1 2 at the right end of row 0 and 3 at its left end: the row carried over its end lines
  // them up, which the dead-board pattern never tries.
  const KnownBoard missed = NinesWith({{5, 0, 1}, {6, 0, 2}, {0, 0, 3}});
  ASSERT_TRUE(ShowKnownBoard(Board(), missed));
  // Makes sure the board is the kind this test needs: the pattern calls it dead although the
  // search finds a move. Without this the hint could appear for an ordinary board and prove
  // nothing.
  ASSERT_TRUE(MatchFinder::IsGameOver(Board().boardLogic()->activeTiles));
  DeadBoardNoticeOver(missed);
  const MoveHint& hint = *Board().sceneObject().GetComponent<MoveHint>();
  ASSERT_TRUE(hint.shown());
  // The hint must be the first move the search returns, so this also depends on the order of its
  // results.
  EXPECT_EQ(*hint.shown(), FindCompletingMoves(*Board().boardLogic()).front());
  EXPECT_FALSE(Cue().showing());
  EXPECT_FALSE(Active("DeadBoardLine"));
}

// Counts up from the old count to the new one; the clock's own ticks show through the count.
TEST_F(PlayCuesFlowTest, OvertimesGainCountsUpOnTheRunningClock) {
  Stock(0, 1, 0, 0);
  Open(GameMode::TimeAttack);
  StepUntilBoardWaits();
  const std::int32_t before = SafeMemory::GetInt("time");
  ASSERT_TRUE(harness.ClickButton("OTBtn"));
  std::vector<std::int32_t> shown;
  for (int frame = 0; frame < kFramesPerSecond; ++frame) {
    const std::string text = harness.LabelText("ObjectiveTxt").value_or("");
    const std::size_t dot = text.find('.');
    ASSERT_NE(dot, std::string::npos) << text;
    // Reads the line after the line break as tenths: 12.3 becomes 12 * 10 + 3 = 123, the unit of
    // the "time" value. The second argument of substr is a length, so the piece may run past the
    // dot, where stoi stops.
    shown.push_back(std::stoi(text.substr(text.find('\n') + 1, dot)) * 10 +
                    std::stoi(text.substr(dot + 1)));
    harness.Step();
  }
  // The first reading lies less than 100 above the old time while the final one lies more than 250
  // above it, so the gain cannot have appeared in one jump. Only the first 20 readings must not
  // fall, since later the clock ticks down again.
  EXPECT_LT(shown.front(), before + 100);
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.begin() + 20));
  EXPECT_EQ(harness.LabelText("ObjectiveTxt"), Timer::TimeText(SafeMemory::GetInt("time")));
  EXPECT_GT(SafeMemory::GetInt("time"), before + 250);
}

TEST_F(PlayCuesFlowTest, WithReducedMotionOvertimesGainShowsAtOnce) {
  PlayerPreferences::reducedMotion = true;
  Stock(0, 1, 0, 0);
  Open(GameMode::LimitedTurns);
  StepUntilBoardWaits();
  ASSERT_TRUE(harness.ClickButton("OTBtn"));
  // Read with no step after the click, so a count-up that needed even one frame would fail here.
  EXPECT_EQ(harness.LabelText("ObjectiveTxt"), "Turns left:\n22");
}

class TurnOverFlowTest : public PlayCuesFlowTest, public ::testing::WithParamInterface<bool> {
 protected:
  // The narrowest face of the board.
  float NarrowestFace() const {
    // Full width is the starting value, so a face wider than 1 does not show in the result.
    float narrowest = 1.0f;
    for (const auto& column : Tiles().activeTileObjects()) {
      for (const SceneObject* tile : column) {
        const auto* parts = tile->GetComponent<TileParts>();
        // The casts give both parts one common type, which the braced list needs.
        for (const Component* face : {static_cast<const Component*>(parts->label),
                                      static_cast<const Component*>(parts->border)}) {
          narrowest = std::min(narrowest, face->sceneObject().transform().localScale().x);
        }
      }
    }
    return narrowest;
  }
};

// The digits change at once and the board takes moves and the clock runs while it turns.
TEST_P(TurnOverFlowTest, RegenerateTurnsTheBoardOverWithoutHoldingThePlayer) {
  PlayerPreferences::reducedMotion = GetParam();
  Stock(1, 0, 0, 0);
  Open(GameMode::TimeAttack);
  StepUntilBoardWaits();
  ASSERT_TRUE(harness.ClickButton("RegenBtn"));
  // Compared before the first step, so the new digits must be on the tiles before the turn has
  // moved at all.
  for (int x = 0; x < BOARD_SIZE; ++x) {
    for (int y = 0; y < BOARD_SIZE; ++y) ASSERT_EQ(Shown(x, y), Digit(x, y));
  }
  const std::int32_t time = SafeMemory::GetInt("time");
  float narrowest = 1.0f;
  const int frames = static_cast<int>(BoardTurnOver::kDuration * kFramesPerSecond);
  for (int frame = 0; frame < frames; ++frame) {
    // Holds in every frame of the turn, not just at its end: the player can drag while the faces
    // are still narrow.
    EXPECT_TRUE(BoardWaits());
    narrowest = std::min(narrowest, NarrowestFace());
    harness.Step();
  }
  harness.Step(2);
  EXPECT_LT(SafeMemory::GetInt("time"), time);
  if (GetParam()) {
    EXPECT_EQ(narrowest, 1.0f);
  } else {
    // Full motion must bring a face close to edge-on in at least one sampled frame, whereas
    // reduced motion may not narrow it at all.
    EXPECT_LT(narrowest, 0.2f);
  }
  EXPECT_EQ(NarrowestFace(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Motion, TurnOverFlowTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) {
                           return param.param ? "ReducedMotion" : "FullMotion";
                         });

struct GlowCase {
  const char* name;
  KnownBoard board;
  int x;
  int y;
  bool column;
  // How far the pointer is held from where it pressed, in cells.
  float cells;
  bool explodes;
};

// On seven cells a shift of 6 equals one of -1, and -5 equals 2. In the row case 1, 2 and 3 stand
// at x 5, 6 and 0; moved by 2 they land on 0, 1 and 2 and read 1 2 3. A hold of 1.8 rounds to the
// same 2, -1.4 rounds to -1, and -0.4 rounds to no move.
std::vector<GlowCase> GlowCases() {
  const KnownBoard pair = NinesWith({{5, 0, 1}, {6, 0, 2}, {0, 0, 3}});
  return {
      {"column down by one", MakeKnownBoard(true), 2, 3, true, -1.0f, true},
      {"the same the other way round", MakeKnownBoard(true), 2, 3, true, 6.0f, true},
      {"nearer one than two", MakeKnownBoard(true), 2, 3, true, -1.4f, true},
      {"column up by one completes nothing", MakeKnownBoard(true), 2, 3, true, 1.0f, false},
      {"less than half a cell", MakeKnownBoard(true), 2, 3, true, -0.4f, false},
      {"row over its end", pair, 3, 0, false, 2.0f, true},
      {"row over its end, nearer two", pair, 3, 0, false, 1.8f, true},
      {"row the other way round", pair, 3, 0, false, -5.0f, true},
      {"column across the wrap", NinesWith({{3, 0, 2}, {3, 1, 3}, {3, 6, 1}}), 3, 4, true, 1.0f,
       true},
  };
}

class DragGlowFlowTest : public PlayCuesFlowTest, public ::testing::WithParamInterface<bool> {};

// Holds a line in place, notes which tiles glow, lets go and compares them with the tiles the
// cascade really marks. All cases run in one game, so each has to end with the board waiting for
// the next.
TEST_P(DragGlowFlowTest, TheHeldLineLightsTheTilesItsReleaseRemoves) {
  PlayerPreferences::reducedMotion = GetParam();
  Open(GameMode::LimitedTurns);
  StepUntilBoardWaits();
  for (const GlowCase& c : GlowCases()) {
    SCOPED_TRACE(c.name);
    Load(c.board);
    harness.Step();
    EXPECT_NE(Dump().find("\"glow\":[],"), std::string::npos);
    const Vector2 from = TileWorld(c.x, c.y);
    const Vector2 to = from + (c.column ? Vector2{0.0f, c.cells} : Vector2{c.cells, 0.0f});
    ASSERT_TRUE(harness.PressWorld(from));
    harness.Step();
    // The pointer travels in eight equal parts, so the glow has to follow a moving line: a drag of
    // one cell goes an eighth of a cell per frame.
    constexpr int kMoveFrames = 8;
    for (int i = 1; i <= kMoveFrames; ++i) {
      ASSERT_TRUE(harness.MoveWorld(from + (to - from) * (static_cast<float>(i) / kMoveFrames)));
      harness.Step();
    }
    // Held still, the glow stays (pulsing, or standing with reduced motion).
    harness.Step(20);
    // A copy, because the release empties the glow's own list before the comparison.
    const TileList lit = Glow().lit();
    EXPECT_EQ(lit.empty(), !c.explodes);
    EXPECT_NE(Dump().find("\"glow\":" + CellsJson(lit) + ","), std::string::npos) << Dump();
    const Color tileColor = kActiveTileColor;
    for (const BoardCoord& cell : lit) {
      const auto* parts = Tiles().activeTileObjects()[cell.x][cell.y]->GetComponent<TileParts>();
      EXPECT_FALSE(dynamic_cast<const SpriteRenderer&>(*parts->border).color == tileColor);
    }
    ASSERT_TRUE(harness.ReleaseWorld(to));
    harness.Step();
    EXPECT_TRUE(Glow().lit().empty());
    EXPECT_NE(Dump().find("\"glow\":[],"), std::string::npos);
    if (!c.explodes) {
      EXPECT_FALSE(Board().isDestroying());
      StepUntilBoardWaits();
      continue;
    }
    ASSERT_TRUE(Board().isDestroying());
    // The first step's tiles, as the cascade marks them when they burst.
    TileList removed;
    ASSERT_TRUE(harness.StepUntil(
        [&] {
          // The condition runs once per frame, so the list starts afresh each time.
          removed.clear();
          for (int x = 0; x < BOARD_SIZE; ++x) {
            for (int y = 0; y < BOARD_SIZE; ++y) {
              if (Tiles().activeTileObjects()[x][y]->GetComponent<ColRowMover>()->tileToRemove) {
                removed.push_back({x, y});
              }
            }
          }
          // Stops at the first frame with marked tiles. Later steps of the cascade remove tiles
          // that the held line could not show.
          return !removed.empty();
        },
        300));
    // The scan goes column by column while the glow has an order of its own, so only the set of
    // cells counts.
    EXPECT_TRUE(SameCells(lit, removed)) << CellsJson(lit) << " " << CellsJson(removed);
    StepUntilBoardWaits();
    // Every backing has its own colour again.
    for (int x = 0; x < BOARD_SIZE; ++x) {
      for (int y = 0; y < BOARD_SIZE; ++y) {
        const auto* parts = Tiles().activeTileObjects()[x][y]->GetComponent<TileParts>();
        EXPECT_TRUE(dynamic_cast<const SpriteRenderer&>(*parts->border).color == tileColor);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Motion, DragGlowFlowTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) {
                           return param.param ? "ReducedMotion" : "FullMotion";
                         });

}  // namespace
}  // namespace vantrel::testing
