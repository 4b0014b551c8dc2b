#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include "app/autoplay_bot.h"
#include "board/keyboard_mover.h"
#include "economy/bomb.h"
#include "economy/power_ups.h"
#include "economy/regenerate.h"
#include "persistence/player_preferences.h"
#include "platform/engine/button.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/renderers.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/ui_rect.h"
#include "platform/services/scripted_ad_client.h"
#include "script_fixture.h"
#include "shell/button_focus.h"
#include "shell/scene_load_manager.h"

namespace vantrel::testing {
namespace {

class KeyboardPlayTest : public ScriptDriverTest {
 protected:
  KeyboardMover& Keys() const {
    return *harness.engine()
                .scenes()
                .FindWithTag(KeyboardMover::kTag)
                ->GetComponent<KeyboardMover>();
  }
  ButtonFocus& Focus() const {
    return *harness.engine().scenes().FindWithTag(ButtonFocus::kTag)->GetComponent<ButtonFocus>();
  }
  // Plays the keys, one a frame, or with byPad the controller's buttons that stand for
  // them; the script must run cleanly.
  void Keys(const std::string& names) {
    std::string script;
    std::istringstream in(names);
    for (std::string name; in >> name;) {
      script += byPad ? "pad " + PadFor(name) + "\n" : "key " + name + "\n";
    }
    const Outcome outcome = Play(script);
    ASSERT_EQ(outcome.status, 0) << outcome.errors;
  }
  // The button a controller player presses for a key: the D-pad for the arrows (and WASD),
  // A for both Space and Return (the game knows which is meant), the right shoulder for Tab.
  static std::string PadFor(const std::string& key) {
    static const std::map<std::string, std::string> buttons = {
        {"Right", "dpright"},     {"D", "dpright"},
        {"Left", "dpleft"},       {"A", "dpleft"},
        {"Up", "dpup"},           {"W", "dpup"},
        {"Down", "dpdown"},       {"S", "dpdown"},
        {"Space", "a"},           {"Return", "a"},
        {"Escape", "b"},          {"P", "start"},
        {"Tab", "rightshoulder"}, {"Shift+Tab", "leftshoulder"}};
    const auto it = buttons.find(key);
    EXPECT_NE(it, buttons.end()) << "no button for " << key;
    return it != buttons.end() ? it->second : key;
  }
  bool byPad = false;
  // The keys that make a shift from where the cursor stands: walk to the line, pick it
  // (Space once for the row, twice for the column), shift the short way round, drop.
  std::string KeysFor(const BotShift& shift, bool wasd) const {
    BoardCoord at = Keys().cursor.value_or(BoardCoord{3, 3});
    std::string keys = Keys().cursor ? "" : "Right ";  // the first key shows the cursor
    const int target = shift.number;
    int& along = shift.isColumn ? at.x : at.y;
    const char* forward = shift.isColumn ? (wasd ? "D " : "Right ") : (wasd ? "W " : "Up ");
    const char* back = shift.isColumn ? (wasd ? "A " : "Left ") : (wasd ? "S " : "Down ");
    for (; along < target; ++along) keys += forward;
    for (; along > target; --along) keys += back;
    keys += shift.isColumn ? "Space Space " : "Space ";
    const int cells = shift.distance > 3 ? shift.distance - 7 : shift.distance;
    const char* plus = shift.isColumn ? "Up " : "Right ";
    const char* minus = shift.isColumn ? "Down " : "Left ";
    for (int i = 0; i < std::abs(cells); ++i) keys += cells > 0 ? plus : minus;
    return keys + "Return";
  }
  // Tab until the named button has the focus; false when it never comes.
  bool TabTo(const std::string& name) {
    for (int i = 0; i < 30; ++i) {
      if (Focus().FocusedName() == name) return true;
      Keys("Tab");
    }
    return Focus().FocusedName() == name;
  }
  bool TilesAtRest() const {
    for (int x = 0; x < BOARD_SIZE; ++x) {
      for (int y = 0; y < BOARD_SIZE; ++y) {
        const Vector3 p = Tiles().activeTileObjects()[x][y]->transform().localPosition();
        if (p.x != static_cast<float>(x) || p.y != static_cast<float>(y)) return false;
      }
    }
    return true;
  }
  bool Ended() {
    watch.AfterFrame();
    return watch.finalScoreShown();
  }
  struct GameResult {
    std::int32_t score = 0;
    int moves = 0;
    BoardGrid board{};
    int frames = 0;
    bool shakeSeen = false;
    bool particlesSeen = false;
  };
  // Steps until the board waits for a move or the game is over, watching the animations.
  void StepUntilSettled(GameResult& result) {
    ASSERT_TRUE(harness.StepUntil(
        [&] {
          ++result.frames;
          for (const auto& column : Tiles().activeTileObjects()) {
            for (const SceneObject* tile : column) {
              const float x = tile->transform().localPosition().x;
              if (std::abs(x - std::round(x)) > 1e-4f) result.shakeSeen = true;
              for (const ParticleSystem* p : tile->GetComponentsInChildren<ParticleSystem>()) {
                if (p->isPlaying()) result.particlesSeen = true;
              }
            }
          }
          return BoardWaits() || Tracker().gameOver;
        },
        900));
  }
  // A whole Limited Turns game by keys alone: the best shift each time, walked to with the
  // arrows or WASD in turn; a dead board is regenerated through the focus.
  GameResult PlayWholeGameByKeys() {
    PowerUps::ChangePowerUpLeft("regenLeft", 1);
    GameResult result;
    bool wasd = false;
    while (!Tracker().gameOver) {
      StepUntilSettled(result);
      if (Tracker().gameOver) break;
      const std::vector<BotShift> shifts = FindCompletingShifts(*Game());
      if (shifts.empty()) {
        EXPECT_FALSE(Regenerate::used) << "a second dead board after " << result.moves;
        if (Regenerate::used || !TabTo("RegenBtn")) break;
        Keys("Return");
        EXPECT_TRUE(Regenerate::used);
        continue;
      }
      const std::int32_t turns = SafeMemory::GetInt("turns");
      Keys(KeysFor(shifts.front(), wasd));
      wasd = !wasd;
      EXPECT_TRUE(Board().isDestroying()) << "move " << result.moves << " did not stand";
      EXPECT_EQ(SafeMemory::GetInt("turns"), turns - 1);
      EXPECT_FALSE(Keys().picked);
      if (!Board().isDestroying()) break;
      ++result.moves;
    }
    EXPECT_TRUE(harness.StepUntil([this] { return Ended(); }, 1200));
    result.score = SafeMemory::GetInt("score");
    result.board = Board().boardLogic()->activeTiles;
    return result;
  }
};

// A second game in a test of its own making: its own scenes, data folder and clock.
class SeparateGame : public KeyboardPlayTest {
 public:
  void TestBody() override {}
  void Begin() { SetUp(); }
  void End() { TearDown(); }
  using KeyboardPlayTest::byPad;
  using KeyboardPlayTest::PlayWholeGameByKeys;

  // All twenty turns, then Restart through the focus starts a new game.
  void PlayWholeGameAndRestart() {
    const GameResult result = PlayWholeGameByKeys();
    EXPECT_EQ(result.moves, 20);
    EXPECT_EQ(watch.Summary().endedBy, "turns");
    EXPECT_GT(result.score, 0);
    ASSERT_TRUE(TabTo("RestartBtn"));
    Keys("Return");
    EXPECT_TRUE(harness.StepUntil(
        [this] { return Game() && !Tracker().gameOver && SafeMemory::GetInt("turns") == 20; },
        600));
  }
};

// The keyboard, then the controller's buttons (the D-pad, A, the right shoulder) alone.
TEST_F(KeyboardPlayTest, AWholeLimitedTurnsGameIsPlayedWithTheKeysOrTheControllerAlone) {
  for (const bool pad : {false, true}) {
    SCOPED_TRACE(pad ? "controller" : "keyboard");
    SeparateGame game;
    game.Begin();
    game.byPad = pad;
    game.PlayWholeGameAndRestart();
    game.End();
  }
}

TEST_F(KeyboardPlayTest, TheControllersButtonsAreTheKeysTheyStandFor) {
  // A picks the row, then the column, then lets go, as Space does, while nothing is shifted.
  const Outcome cycle = Play("pad dpup\npad dpup\npad a\ndump\npad a\ndump\npad a\ndump\n");
  ASSERT_EQ(cycle.status, 0) << cycle.errors;
  ASSERT_EQ(cycle.dumps.size(), 3u);
  EXPECT_TRUE(Has(cycle.dumps[0], "\"cursor\":[3,4],\"picked\":{\"row\":4}"));
  EXPECT_TRUE(Has(cycle.dumps[1], "\"picked\":{\"column\":3}"));
  EXPECT_TRUE(Has(cycle.dumps[2], "\"picked\":null"));
  // Shifted, B lets go and the line returns.
  const auto objects = Tiles().activeTileObjects();
  ASSERT_EQ(Play("pad a\npad dpright\npad dpright\n").status, 0);
  ASSERT_TRUE(Keys().picked);
  EXPECT_NE(Tiles().activeTileObjects(), objects);
  ASSERT_EQ(Play("pad b\n").status, 0);
  EXPECT_FALSE(Keys().picked);
  EXPECT_EQ(Tiles().activeTileObjects(), objects);
  EXPECT_FALSE(Menu().open || Menu().menuToggles);

  // Start opens the menu; the shoulders walk the focus both ways; B closes the menu.
  ASSERT_EQ(Play("pad start\n").status, 0);
  ASSERT_TRUE(harness.StepUntil([this] { return Menu().open && !Menu().menuToggles; }, 120));
  ASSERT_EQ(Play("pad rightshoulder\n").status, 0);
  const std::string first = Focus().FocusedName();
  ASSERT_EQ(Play("pad rightshoulder\n").status, 0);
  EXPECT_NE(Focus().FocusedName(), first);
  ASSERT_EQ(Play("pad leftshoulder\n").status, 0);
  EXPECT_EQ(Focus().FocusedName(), first);
  ASSERT_EQ(Play("pad b\n").status, 0);
  StepUntilBoardWaits();
  EXPECT_FALSE(Menu().open);
}

TEST_F(KeyboardPlayTest, ReducedMotionPlaysTheSameGameWithoutShakesOrParticles) {
  std::vector<GameResult> results;
  for (const bool reduced : {false, true}) {
    SeparateGame game;
    game.Begin();
    PlayerPreferences::reducedMotion = reduced;
    results.push_back(game.PlayWholeGameByKeys());
    game.End();
  }
  const GameResult& full = results[0];
  const GameResult& reduced = results[1];
  EXPECT_EQ(reduced.score, full.score);
  EXPECT_EQ(reduced.moves, full.moves);
  EXPECT_EQ(reduced.board, full.board);
  EXPECT_TRUE(full.shakeSeen && full.particlesSeen);
  EXPECT_FALSE(reduced.shakeSeen || reduced.particlesSeen);
  // Shorter falls: the same game in fewer frames.
  EXPECT_LT(reduced.frames, full.frames);
}

TEST_F(KeyboardPlayTest, ARefusedMoveSlidesBackAndEscapeReturnsAPreview) {
  Load(MakeKnownBoard(false));
  const auto before = Board().boardLogic()->activeTiles;
  const std::optional<BotShift> refused = FindNonCompletingShift(*Game());
  ASSERT_TRUE(refused);
  Keys(KeysFor(*refused, false));
  EXPECT_FALSE(Board().isDestroying());
  EXPECT_EQ(Board().boardLogic()->activeTiles, before);
  EXPECT_EQ(SafeMemory::GetInt("turns"), 20);
  EXPECT_TRUE(TilesAtRest());

  // A preview of three cells, then Escape: the line returns and the board is not asked.
  const auto objects = Tiles().activeTileObjects();
  Keys("Space Right Right Right");
  ASSERT_TRUE(Keys().picked);
  EXPECT_NE(Tiles().activeTileObjects(), objects);
  Keys("Escape");
  EXPECT_FALSE(Keys().picked);
  EXPECT_EQ(Tiles().activeTileObjects(), objects);
  EXPECT_TRUE(TilesAtRest());
  EXPECT_FALSE(Menu().open || Menu().menuToggles);
  EXPECT_EQ(Board().boardLogic()->activeTiles, before);
  EXPECT_TRUE(Tiles().activeTileObjects()[0][0]->GetComponent<BoxCollider>()->enabled());
}

TEST_F(KeyboardPlayTest, SpaceCyclesRowColumnAndLettingGo) {
  Keys("Up Up");
  ASSERT_TRUE(Keys().cursor);
  EXPECT_EQ(*Keys().cursor, (BoardCoord{3, 4}));
  Keys("Space");
  ASSERT_TRUE(Keys().picked);
  EXPECT_FALSE(Keys().picked->isColumn);
  EXPECT_EQ(Keys().picked->number, 4);
  Keys("Space");
  ASSERT_TRUE(Keys().picked);
  EXPECT_TRUE(Keys().picked->isColumn);
  EXPECT_EQ(Keys().picked->number, 3);
  Keys("Space");
  EXPECT_FALSE(Keys().picked);
  // The cursor stops at the board's edge.
  Keys("Left Left Left Left Left");
  EXPECT_EQ(*Keys().cursor, (BoardCoord{0, 4}));
}

TEST_F(KeyboardPlayTest, TheKeysPickNothingWhereThePointerDragsNothing) {
  // During the countdown of a new game.
  const SceneObject* oldBoard = &Board().sceneObject();
  ASSERT_TRUE(harness.ClickButton("MenuBtn"));
  ASSERT_TRUE(harness.StepUntil([this] { return Menu().open && !Menu().menuToggles; }, 120));
  ASSERT_TRUE(harness.ClickButton("RestartBtn"));
  ASSERT_TRUE(harness.StepUntil(
      [&] { return Game() && &Board().sceneObject() != oldBoard && Board().boardLogic(); }, 300));
  Keys("Right Space");
  ASSERT_FALSE(Game()->ready->ready);
  EXPECT_FALSE(Keys().picked);
  StepUntilBoardWaits();

  Keys("Right");
  // The menu holds the board: P opens it, and Space picks nothing.
  Keys("P");
  ASSERT_TRUE(harness.StepUntil([this] { return Menu().open && !Menu().menuToggles; }, 120));
  Keys("Space");
  EXPECT_FALSE(Keys().picked);
  Keys("P");
  StepUntilBoardWaits();

  // During a cascade the tiles take no drag, and no pick.
  Load(MakeKnownBoard(true));
  Keys(KeysFor(BotShift{2, -1, true}, false));
  ASSERT_TRUE(Board().isDestroying());
  Keys("Space");
  EXPECT_FALSE(Keys().picked);
  StepUntilBoardWaits();

  // Over: given up, the board takes nothing.
  ASSERT_TRUE(harness.ClickButton("EndGameBtn"));
  ASSERT_TRUE(harness.ClickButton("EndGameBtn"));
  ASSERT_TRUE(harness.StepUntil([this] { return Ended(); }, 600));
  const auto before = Board().boardLogic()->activeTiles;
  Keys("Space Right Return");
  EXPECT_FALSE(Keys().picked);
  EXPECT_EQ(Board().boardLogic()->activeTiles, before);
}

TEST_F(KeyboardPlayTest, ThePickedLineLetsGoWhenTheMenuOpens) {
  Keys("Right Space Right");
  ASSERT_TRUE(Keys().picked);
  Keys("P");
  EXPECT_FALSE(Keys().picked);
  ASSERT_TRUE(harness.StepUntil([this] { return Menu().open && !Menu().menuToggles; }, 120));
  Keys("P");
  StepUntilBoardWaits();
  EXPECT_TRUE(TilesAtRest());
}

TEST_F(KeyboardPlayTest, TheArrowsMoveTheFocusOverTheMenuAndReturnPressesIt) {
  Keys("Escape");
  ASSERT_TRUE(harness.StepUntil([this] { return Menu().open && !Menu().menuToggles; }, 120));
  const std::vector<Button*> buttons = Focus().Candidates();
  std::vector<std::string> names;
  for (const Button* b : buttons) names.push_back(b->sceneObject().name());
  // The menu's three buttons, in reading order among the rest.
  const auto at = [&](const char* name) {
    return std::find(names.begin(), names.end(), name) - names.begin();
  };
  ASSERT_LT(at("RestartBtn"), static_cast<long>(names.size()));
  EXPECT_LT(at("RestartBtn"), at("SettingsBtn"));
  EXPECT_LT(at("SettingsBtn"), at("MainMenuBtn"));

  // The first key takes the focus to Resume, the way back to the board.
  Keys("Down");
  EXPECT_EQ(Focus().FocusedName(), "ResumeBtn");
  // From the first button back to the last.
  for (int i = 0; i < 30 && Focus().FocusedName() != names.front(); ++i) Keys("Up");
  Keys("Left");
  EXPECT_EQ(Focus().FocusedName(), names.back());
  Keys("Right");
  EXPECT_EQ(Focus().FocusedName(), names.front());
  for (int i = 0; i < 30 && Focus().FocusedName() != "SettingsBtn"; ++i) Keys("Down");
  Keys("Shift+Tab");
  EXPECT_EQ(Focus().FocusedName(), "RestartBtn");
  Keys("Tab");
  // The frame stands around the focused button only.
  harness.Step();
  const SceneObject& settings = buttons[at("SettingsBtn")]->sceneObject();
  ASSERT_GT(settings.childCount(), 0);
  EXPECT_EQ(settings.children().back()->name(), ButtonFocus::kFrameName);
  for (const char* other : {"RestartBtn", "MainMenuBtn"}) {
    const SceneObject& button = *harness.Find(other);
    EXPECT_NE(button.children().back()->name(), ButtonFocus::kFrameName);
  }
  Keys("Return");
  EXPECT_TRUE(harness.StepUntil([this] { return !Menu().menuPanel->activeSelf(); }, 120));
  harness.Step(30);
  // Escape closes the settings and the menu in one go.
  Keys("Escape");
  StepUntilBoardWaits();
  EXPECT_FALSE(Menu().open);
}

TEST_F(KeyboardPlayTest, TheFirstFocusOfTheMenuResumesAndOfTheEndCardRestarts) {
  Keys("Escape");
  ASSERT_TRUE(harness.StepUntil([this] { return Menu().open && !Menu().menuToggles; }, 120));
  Keys("Tab");
  EXPECT_EQ(Focus().FocusedName(), "ResumeBtn");
  Keys("Return");
  StepUntilBoardWaits();
  ASSERT_TRUE(harness.ClickButton("EndGameBtn"));
  ASSERT_TRUE(harness.ClickButton("EndGameBtn"));
  ASSERT_TRUE(harness.StepUntil([this] { return FinalScoreShown(); }, 900));
  Keys("Shift+Tab");
  EXPECT_EQ(Focus().FocusedName(), "RestartBtn");
}

TEST_F(KeyboardPlayTest, InAGameTheTabCycleHoldsEveryHudButtonAndNotTheBanner) {
  // A banner across the top of the screen, over every scene, as the house banner stands.
  SceneObject* canvas = harness.engine().scenes().GetSceneAt(0)->CreateObject("BannerCanvas");
  canvas->AddComponent<Canvas>()->sortingOrder = 100;
  SceneObject* banner = canvas->CreateChild("BannerAd");
  auto* rect = banner->AddComponent<UiRect>();
  rect->anchorMin = {0.0f, 1.0f};
  rect->anchorMax = {1.0f, 1.0f};
  rect->size = {0.0f, 150.0f};
  rect->offset = {0.0f, -75.0f};
  banner->AddComponent<Image>();
  banner->AddComponent<Button>();
  // The cameras, and the game's canvases with them, fit below it from the next game on.
  ASSERT_TRUE(ads.SendBanner(AdEvent::Loaded));
  Loader().ReloadScene();
  ASSERT_TRUE(harness.StepUntil([this] { return !Loader().loading; }, 120));
  harness.Step(6 * 60);
  ASSERT_TRUE(Loader().viewportBanner);
  const auto names = [this] {
    std::set<std::string> out;
    for (const Button* b : Focus().Candidates()) out.insert(b->sceneObject().name());
    return out;
  };
  const std::set<std::string> cycle = names();
  for (const char* name :
       {"MenuBtn", "MuteBtn", "EndGameBtn", "RegenBtn", "OTBtn", "WMBtn", "BombBtn"}) {
    EXPECT_EQ(cycle.count(name), 1u) << name;
  }
  EXPECT_EQ(cycle.count("BannerAd"), 0u);
  // The main menu's cycle reaches it.
  Keys("Escape");
  ASSERT_TRUE(harness.StepUntil([this] { return Menu().open && !Menu().menuToggles; }, 120));
  ASSERT_TRUE(harness.ClickButton("MainMenuBtn"));
  ASSERT_TRUE(harness.StepUntil(
      [this] { return Loader().currentScene == "Menu" && !Loader().loading; }, 600));
  harness.Step(60);
  EXPECT_EQ(names().count("BannerAd"), 1u);
}

TEST_F(KeyboardPlayTest, APointerMoveTakesTheKeyboardFocusAndItsFrameAway) {
  Keys("Tab");
  ASSERT_EQ(Focus().FocusedName(), "EndGameBtn");
  harness.Step();
  ASSERT_NE(harness.Find(ButtonFocus::kFrameName), nullptr);
  const Outcome outcome = Play("move-by 0.5 0.5\ndump\n");
  ASSERT_EQ(outcome.status, 0) << outcome.errors;
  harness.Step();
  EXPECT_EQ(Focus().FocusedName(), "");
  EXPECT_EQ(harness.Find(ButtonFocus::kFrameName), nullptr);
  ASSERT_EQ(outcome.dumps.size(), 1u);
  EXPECT_TRUE(Has(outcome.dumps[0], "\"focus\":null")) << outcome.dumps[0];
}

TEST_F(KeyboardPlayTest, TheBombIsAimedWithTheArrowsAndExplodesWithReturn) {
  PowerUps::ChangePowerUpLeft("bombLeft", 1);
  ASSERT_TRUE(TabTo("BombBtn"));
  Keys("Return");
  ASSERT_TRUE(Game()->bombButton->GetComponent<Bomb>()->picking);
  // Space picks no line while the Bomb is aimed.
  Keys("Space");
  EXPECT_FALSE(Keys().picked);
  // The first arrow aims at the middle, where a cursor first appears.
  Keys("Right Left Left Down");
  const Bomb& bomb = *Game()->bombButton->GetComponent<Bomb>();
  EXPECT_EQ(bomb.x, 1);
  EXPECT_EQ(bomb.y, 2);
  EXPECT_EQ(bomb.tilesToExplode.size(), 9u);
  Keys("Return");
  EXPECT_TRUE(Bomb::used);
  EXPECT_EQ(PowerUps::GetPowerUpLeft("bombLeft"), 0);
}

TEST_F(KeyboardPlayTest, TheDumpTellsTheCursorThePickedLineAndTheFocus) {
  const Outcome outcome =
      Play("dump\nkey W\nkey Space\nkey Space\ndump\nkey Space\nkey Tab\ndump\n");
  ASSERT_EQ(outcome.status, 0) << outcome.errors;
  ASSERT_EQ(outcome.dumps.size(), 3u);
  EXPECT_TRUE(Has(outcome.dumps[0], "\"cursor\":null,\"picked\":null,\"focus\":null"));
  EXPECT_TRUE(Has(outcome.dumps[1], "\"cursor\":[3,3],\"picked\":{\"column\":3},\"focus\":null"));
  EXPECT_TRUE(Has(outcome.dumps[2], "\"cursor\":[3,3],\"picked\":null,\"focus\":\"EndGameBtn\""));
}

TEST_F(KeyboardPlayTest, EachKeyThatMovesAMarkIsDrawnAndTheBoardRestsBetween) {
  Engine& engine = harness.engine();
  const auto presented = [&] { return engine.drawPass().presentedFrames(); };
  ASSERT_TRUE(harness.StepUntil([&] { return engine.NextWorkTime() > engine.time(); }, 240));
  for (const char* key : {"Right", "Up", "Space", "Right"}) {
    const std::uint64_t before = presented();
    Keys(key);
    EXPECT_EQ(presented(), before + 1) << key;
    harness.Step(30);
    EXPECT_EQ(presented(), before + 1) << "drawn again at rest after " << key;
    EXPECT_GT(engine.NextWorkTime(), engine.time()) << key;
  }
}

}  // namespace
}  // namespace vantrel::testing
