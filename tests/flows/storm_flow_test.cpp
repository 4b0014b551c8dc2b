#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/window_shortcuts.h"
#include "economy/bomb.h"
#include "economy/overtime.h"
#include "economy/power_ups.h"
#include "economy/regenerate.h"
#include "economy/wrong_move.h"
#include "flow_fixture.h"
#include "platform/engine/camera.h"

namespace vantrel::testing {
namespace {

// A storm of random input on the game of one mode: presses, drags of any length and speed
// (also off the window), clicks anywhere and on the buttons, Esc and focus changes, with the
// program's window shortcuts, for at least VANTREL_STORM_EVENTS input events (2000 unless
// set) and until every ending, a restart and a return through the main menu have happened
// (the main menu only starts the next game of the storm's mode). After every frame the game
// must hold together: digits 1..9, no sequence left on the board outside a cascade, no
// negative balance, stock or turns, one ending per game, and the final score shown, paid
// for and reported alike. VANTREL_STORM_SEED gives the same input and boards again; the
// seed is printed either way.
class StormTest : public FlowTest, public ::testing::WithParamInterface<GameMode> {
 protected:
  enum class Leave { None, Restart, MainMenu };

  static constexpr long kDefaultEvents = 2000;
  static constexpr std::int32_t kStock = 1000;
  // Room to reach every ending and way out after the events asked for, before giving up.
  static constexpr long kCoverageRoom = 300000;

  struct Figures {
    long events = 0;
    long frames = 0;
    int games = 0;
    int objectiveEndings = 0;
    int giveUps = 0;
    int restarts = 0;
    int mainMenus = 0;
    int leftRunning = 0;
    int moves = 0;
    int deadBoardNotices = 0;
    int powerUpsUsed = 0;
  };

  // What one game (from its start event to the next) reported.
  struct GameRecord {
    int endings = 0;
    std::optional<std::int32_t> endScore;
    ProgressionStatus status = ProgressionStatus::Start;
    int scoreReports = 0;
    std::optional<std::int64_t> reportedScore;
  };

  // What the storm knows of the game scene in front of it.
  struct SceneState {
    const BoardController* board = nullptr;
    std::int32_t balanceAtStart = 0;
    std::optional<std::int32_t> finaleScore;
    bool wasDestroying = false;
    bool noticeShown = false;
    // The clock or the turns ran out, and whether the player had given up before.
    bool objectiveRanOut = false;
    bool gaveUpBeforeRunOut = false;
    Leave leftBy = Leave::None;
    bool playsToTheEnd = true;
    std::int32_t finalShown = 0;
    int powerUpsUsed = 0;
    // The frame since which a leave, or an opening or closing of the menu, is under way.
    std::optional<long> leavingSince;
    std::optional<long> togglingSince;
  };
  // Longer than any leave or toggle may take.
  static constexpr long kStuckFrames = 900;

  static long EnvNumber(const char* name, long fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') return fallback;
    long value = 0;
    const auto [end, error] =
        std::from_chars(text, text + std::char_traits<char>::length(text), value);
    return error == std::errc() && value > 0 ? value : fallback;
  }

  void SetUp() override {
    FlowTest::SetUp();
    // Enough of every power-up that each game can use each one.
    for (const char* stock : {"regenLeft", "overtimeLeft", "wrongMoveLeft", "bombLeft"}) {
      PowerUps::ChangePowerUpLeft(stock, kStock);
    }
    const long seedFromEnv = EnvNumber("VANTREL_STORM_SEED", 0);
    seed = seedFromEnv > 0 ? static_cast<std::uint64_t>(seedFromEnv) : std::random_device{}();
    std::printf("storm seed %llu (VANTREL_STORM_SEED=%llu gives this input again)\n",
                static_cast<unsigned long long>(seed), static_cast<unsigned long long>(seed));
    std::fflush(stdout);
    RecordProperty("storm_seed", std::to_string(seed));
    random.seed(seed);
  }

  // ---- randomness

  double Uniform(double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(random);
  }
  int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); }
  bool Chance(double p) { return Uniform(0.0, 1.0) < p; }

  // ---- input, each event followed by one frame

  void Frame() {
    harness.Step();
    shortcuts.AfterFrame(harness.engine());
    ++figures.frames;
    Check();
  }
  void Press(Vector2 at) {
    harness.PressScreen(at);
    ++figures.events;
    Frame();
  }
  void MoveTo(Vector2 to) {
    harness.MoveScreen(to);
    ++figures.events;
    Frame();
  }
  void Release(Vector2 at) {
    harness.ReleaseScreen(at);
    ++figures.events;
    Frame();
  }
  void Window(WindowEvent::Type type, Key key = Key::Other) {
    WindowEvent event;
    event.type = type;
    event.key = key;
    harness.engine().input().Queue(event);
    ++figures.events;
    Frame();
  }

  // While a game is played to its end, no press lands on what ends or leaves it.
  bool Spared(Vector2 at) const {
    if (!sparing) return false;
    for (const SceneObject* o = harness.engine().input().Raycast(at); o != nullptr;
         o = o->parent()) {
      if (o->name() == "EndGameBtn" || o->name() == "RestartBtn" || o->name() == "MainMenuBtn") {
        return true;
      }
    }
    return false;
  }

  Vector2 AnywhereOnScreen() {
    return {static_cast<float>(Uniform(-120.0, 1200.0)),
            static_cast<float>(Uniform(-120.0, 2040.0))};
  }
  std::optional<Vector2> TileOnScreen() {
    const auto view = Game();
    const Camera* camera = harness.engine().mainCamera();
    if (!view || camera == nullptr || view->board->boardLogic() == nullptr) return std::nullopt;
    const SceneObject* tile = view->tiles->activeTileObjects()[Between(0, 6)][Between(0, 6)];
    if (tile == nullptr) return std::nullopt;
    const Vector3 world = tile->transform().position();
    // Somewhere on the tile, not only its centre.
    return camera
        ->WorldToScreenPoint({world.x + static_cast<float>(Uniform(-0.45, 0.45)),
                              world.y + static_cast<float>(Uniform(-0.45, 0.45)), 0.0f})
        .xy();
  }
  float PixelsPerCell() const {
    const Camera* camera = harness.engine().mainCamera();
    if (camera == nullptr) return 120.0f;
    return camera->WorldToScreenPoint({1.0f, 0.0f, 0.0f}).x - camera->WorldToScreenPoint({}).x;
  }

  // A drag from `from`: mostly along a row or a column, some way, at some speed; now and
  // then it runs off the window, or ends by a lost focus or with Esc on the way.
  void DragFrom(Vector2 from) {
    if (Spared(from)) return;
    const float cell = PixelsPerCell();
    const float length = static_cast<float>(Uniform(-9.0, 9.0)) * cell;
    Vector2 way = Chance(0.5) ? Vector2{length, 0.0f} : Vector2{0.0f, length};
    if (Chance(0.1))
      way = way + Vector2{static_cast<float>(Uniform(-1.0, 1.0)) * cell,
                          static_cast<float>(Uniform(-1.0, 1.0)) * cell};
    if (Chance(0.08)) way = way * 6.0f;  // far off the window
    const int steps = Chance(0.15) ? 1 : Between(2, 30);
    Press(from);
    Vector2 at = from;
    for (int i = 1; i <= steps; ++i) {
      at = from + way * (static_cast<float>(i) / static_cast<float>(steps));
      MoveTo(at);
      if (Chance(0.004)) Window(WindowEvent::Type::KeyDown, Key::Escape);
    }
    if (Chance(0.03)) {
      Window(WindowEvent::Type::FocusLost);
      return;
    }
    if (Chance(0.1)) Wait(Between(1, 20));  // held still before letting go
    Release(at);
  }

  void Click(Vector2 at) {
    if (Spared(at)) return;
    Press(at);
    if (Chance(0.3)) {
      harness.ReleaseScreen(at);  // within the same frame as a second press would be
      ++figures.events;
      if (Chance(0.5)) {
        harness.PressScreen(at);
        harness.ReleaseScreen(at);
        figures.events += 2;
      }
      Frame();
      return;
    }
    Release(at);
  }

  bool ClickNamed(const char* name) {
    const SceneObject* object = harness.Find(name);
    if (object == nullptr) return false;
    const std::optional<Vector2> at = harness.ScreenPointOf(*object);
    if (!at) return false;
    Click(*at);
    return true;
  }

  void Wait(int frames) {
    for (int i = 0; i < frames; ++i) Frame();
  }

  // ---- what the storm still has to reach

  bool ObjectiveReached() const { return figures.objectiveEndings > 0; }
  bool Covered() const {
    return figures.objectiveEndings > 0 && figures.giveUps > 0 && figures.restarts > 0 &&
           figures.mainMenus > 0;
  }

  void LeaveBy(Leave way) {
    pendingLeave = way;
    ClickNamed(way == Leave::Restart ? "RestartBtn" : "MainMenuBtn");
    pendingLeave = Leave::None;
  }
  Leave NextLeave() {
    if (figures.restarts == 0) return Leave::Restart;
    if (figures.mainMenus == 0) return Leave::MainMenu;
    return Chance(0.5) ? Leave::Restart : Leave::MainMenu;
  }

  void OneAction() {
    const auto view = Game();
    if (!view && Loader().currentScene == "Menu" && !Loader().loading) {
      // Back in the main menu: the storm's mode again, after a moment.
      Wait(Between(1, 20));
      if (Chance(0.3)) {
        ClickNamed(GetParam() == GameMode::TimeAttack ? "TimeAttackBtn" : "LimitedTurnsBtn");
      }
      return;
    }
    const bool over = view && view->menu->finaleDone;
    const bool running = view && !view->modes->tracker->gameOver;
    // A game played to its end (every game until the clock or the turns have run out once,
    // then every other one) is not given up or left early, and in Time Attack the menu,
    // which holds the clock, opens seldom. A dead board would never get there in Limited
    // Turns: that game may end at once.
    const bool dead = view && view->board->boardLogic() != nullptr &&
                      MatchFinder::IsGameOver(view->board->boardLogic()->activeTiles);
    const bool early = scene.playsToTheEnd && running && !dead;
    sparing = early;
    const double menuKeys = early && GetParam() == GameMode::TimeAttack ? 0.004 : 0.03;

    const double roll = Uniform(0.0, 1.0);
    if (over && Chance(0.08)) {
      LeaveBy(NextLeave());
    } else if (running && !early && Chance(figures.giveUps == 0 ? 0.02 : 0.002)) {
      if (ClickNamed("EndGameBtn")) {
        Wait(Between(0, 40));
        ClickNamed("EndGameBtn");
      }
    } else if (running && !early && Chance(0.002)) {
      if (ClickNamed("MenuBtn")) {
        Wait(Between(0, 30));
        LeaveBy(NextLeave());
      }
    } else if (roll < menuKeys) {
      Window(WindowEvent::Type::KeyDown, Key::Escape);
    } else if (roll < menuKeys + 0.02) {
      const bool focused = harness.engine().input().hasFocus();
      Window(focused && Chance(menuKeys * 10.0) ? WindowEvent::Type::FocusLost
                                                : WindowEvent::Type::FocusGained);
    } else if (roll < 0.55) {
      if (const auto tile = TileOnScreen()) DragFrom(*tile);
    } else if (roll < 0.63) {
      DragFrom(AnywhereOnScreen());
    } else if (roll < 0.73) {
      Click(AnywhereOnScreen());
    } else if (roll < 0.85) {
      static const char* const kButtons[] = {
          "MenuBtn", "EndGameBtn", "SettingsBtn", "SettingsBackBtn", "FPSBtn",
          "MuteBtn", "RegenBtn",   "OTBtn",       "WMBtn",           "BombBtn"};
      const char* name = kButtons[Between(0, 9)];
      const bool menuButton = name == std::string("MenuBtn");
      if (!menuButton || !early || GetParam() != GameMode::TimeAttack || Chance(0.1))
        ClickNamed(name);
    } else {
      Wait(Between(1, 30));
    }
  }

  // ---- the checks after every frame

  void Check() {
    if (HasFatalFailure()) return;
    CheckReports();
    const auto view = Game();
    // Between two games (the main menu) a new game may get the old board's address.
    if (!view) sceneGone = true;
    if (!view || view->board->boardLogic() == nullptr) return;
    const BoardController& board = *view->board;
    if (sceneGone || &board != scene.board) {
      sceneGone = false;
      if (scene.finaleScore && scene.leftBy != Leave::None) {
        ASSERT_EQ(scene.finalShown, *scene.finaleScore) << "a game left before its score showed";
      }
      if (scene.board != nullptr) figures.powerUpsUsed += scene.powerUpsUsed;
      if (scene.leftBy == Leave::Restart) ++figures.restarts;
      if (scene.leftBy == Leave::MainMenu) ++figures.mainMenus;
      scene = SceneState{};
      scene.board = &board;
      scene.playsToTheEnd = !ObjectiveReached() || Chance(0.5);
      scene.balanceAtStart = Currency::GetBalance();
    }

    for (int x = 0; x < BOARD_SIZE; ++x) {
      for (int y = 0; y < BOARD_SIZE; ++y) {
        const int digit = board.boardLogic()->activeTiles[x][y].Digit();
        ASSERT_TRUE(digit >= 1 && digit <= 9) << "cell " << x << ", " << y << " holds " << digit;
        const std::string& shown = TileParts::LabelObject(*view->tiles->activeTileObjects()[x][y])
                                       ->GetComponent<TextLabel>()
                                       ->text;
        ASSERT_TRUE(shown.size() == 1 && shown[0] >= '1' && shown[0] <= '9')
            << "tile shows " << shown;
      }
      for (int k = 0; k < PROPHECY_HEIGHT; ++k) {
        const int digit = board.boardLogic()->prophecyTiles[x][k].Digit();
        ASSERT_TRUE(digit >= 1 && digit <= 9) << "queue " << x << ", " << k << " holds " << digit;
      }
    }
    if (!board.isDestroying()) {
      ASSERT_TRUE(MatchFinder::FindMatchingTiles(board.boardLogic()->activeTiles).empty())
          << "a sequence stands on the board with no cascade running";
    }
    ASSERT_GE(Currency::GetBalance(), 0);
    for (const char* stock : {"regenLeft", "overtimeLeft", "wrongMoveLeft", "bombLeft"}) {
      ASSERT_GE(SafeMemory::GetInt(stock), 0) << stock;
    }
    if (board.isDestroying() && !scene.wasDestroying) ++figures.moves;
    scene.powerUpsUsed = Regenerate::used + Overtime::used + WrongMove::used + Bomb::used;
    scene.wasDestroying = board.isDestroying();
    const bool notice = view->deadBoard->isShowing;
    if (notice && !scene.noticeShown) ++figures.deadBoardNotices;
    scene.noticeShown = notice;

    const bool timeAttack = GameModeManager::mode == GameMode::TimeAttack;
    const char* objective = timeAttack ? "time" : "turns";
    ASSERT_GE(SafeMemory::GetInt(objective), 0) << objective;
    if (!scene.objectiveRanOut && SafeMemory::GetInt(objective) == 0 &&
        (!timeAttack || view->ready->ready)) {
      scene.objectiveRanOut = true;
      scene.gaveUpBeforeRunOut = view->modes->playerGaveUp;
    }

    const MenuOpener& menu = *view->menu;
    if (menu.leaving && scene.leftBy == Leave::None) scene.leftBy = pendingLeave;
    if (menu.leaving && !scene.leavingSince) scene.leavingSince = figures.frames;
    ASSERT_LT(figures.frames - scene.leavingSince.value_or(figures.frames), kStuckFrames)
        << "the game is being left and never goes";
    if (!menu.menuToggles) scene.togglingSince.reset();
    if (menu.menuToggles && !scene.togglingSince) scene.togglingSince = figures.frames;
    ASSERT_LT(figures.frames - scene.togglingSince.value_or(figures.frames), kStuckFrames)
        << "the menu opens or closes and never stops";
    if (menu.finaleDone) {
      const std::int32_t score = SafeMemory::GetInt("score");
      if (!scene.finaleScore) {
        scene.finaleScore = score;
        ASSERT_EQ(Currency::GetBalance(), scene.balanceAtStart + score / 1000 * 5)
            << "the finale pays five credits per full thousand points";
        if (view->modes->playerGaveUp) {
          ++figures.giveUps;
        } else {
          ++figures.objectiveEndings;
        }
      }
      ASSERT_EQ(score, *scene.finaleScore) << "the score moved after the finale";
      // The final score counts up to its value, never beyond.
      const std::string& text = menu.scoreEndTxt->GetComponent<TextLabel>()->text;
      const std::int32_t shown = std::stoi(text.substr(text.find('\n') + 1));
      ASSERT_LE(shown, *scene.finaleScore);
      scene.finalShown = std::max(scene.finalShown, shown);
      if (game.endScore) {
        ASSERT_EQ(*game.endScore, *scene.finaleScore);
      }
    }
  }

  // New analytics events and score reports, game by game.
  void CheckReports() {
    for (; eventsSeen < analytics.events.size(); ++eventsSeen) {
      const auto* progression = std::get_if<ProgressionEvent>(&analytics.events[eventsSeen]);
      if (progression == nullptr) continue;
      if (progression->status == ProgressionStatus::Start) {
        if (figures.games > 0) CloseGame();
        ++figures.games;
        game = GameRecord{};
        continue;
      }
      ++game.endings;
      ASSERT_LE(game.endings, 1) << "game " << figures.games << " ended twice";
      game.status = progression->status;
      game.endScore = progression->score;
    }
    for (; reportsSeen < services.scoreReports.size(); ++reportsSeen) {
      ++game.scoreReports;
      ASSERT_LE(game.scoreReports, 1) << "game " << figures.games << " reported twice";
      game.reportedScore = services.scoreReports[reportsSeen].score;
    }
    if (game.reportedScore && game.endScore) {
      ASSERT_EQ(*game.reportedScore, *game.endScore);
    }
  }

  // The game before a new start (whose scene is still the one in front of the storm):
  // reported exactly once, and as finished when its clock or turns ran out before any give-up.
  void CloseGame() {
    ASSERT_EQ(game.endings, 1) << "game " << figures.games << " left without its ending";
    if (scene.objectiveRanOut && !scene.gaveUpBeforeRunOut) {
      ASSERT_EQ(game.status, ProgressionStatus::Complete)
          << "game " << figures.games << " ran out but was not reported as finished";
    }
    if (game.status == ProgressionStatus::Complete) {
      ASSERT_EQ(game.scoreReports, 1) << "game " << figures.games << " finished unreported";
    } else {
      ASSERT_EQ(game.scoreReports, 0) << "game " << figures.games << " given up but reported";
      if (!scene.finaleScore) ++figures.leftRunning;
    }
  }

  std::uint64_t seed = 0;
  std::mt19937_64 random;
  WindowShortcuts shortcuts;
  Figures figures;
  GameRecord game;
  SceneState scene;
  bool sceneGone = false;
  // Presses keep off the give-up, restart and main-menu buttons.
  bool sparing = true;
  // The way out being clicked at the moment.
  Leave pendingLeave = Leave::None;
  std::size_t eventsSeen = 0;
  std::size_t reportsSeen = 0;
};

TEST_P(StormTest, TheGameHoldsUnderRandomInput) {
  const long events = EnvNumber("VANTREL_STORM_EVENTS", kDefaultEvents);
  Open(GetParam(), seed);
  while ((figures.events < events || !Covered()) && figures.events < events + kCoverageRoom) {
    OneAction();
    if (HasFatalFailure()) break;
  }
  std::printf(
      "storm %s seed %llu: %ld events, %ld frames, %d games, %d cascades, %d power-ups used, "
      "%d dead-board notices; "
      "endings: %d objective, %d given up, %d left running; %d restarts, %d main-menu returns\n",
      GetParam() == GameMode::TimeAttack ? "time-attack" : "limited-turns",
      static_cast<unsigned long long>(seed), figures.events, figures.frames, figures.games,
      figures.moves, figures.powerUpsUsed, figures.deadBoardNotices, figures.objectiveEndings,
      figures.giveUps, figures.leftRunning, figures.restarts, figures.mainMenus);
  EXPECT_TRUE(Covered()) << "every ending and way out was not reached";
}

INSTANTIATE_TEST_SUITE_P(BothModes, StormTest,
                         ::testing::Values(GameMode::TimeAttack, GameMode::LimitedTurns),
                         [](const ::testing::TestParamInfo<GameMode>& mode) {
                           return std::string(mode.param == GameMode::TimeAttack ? "TimeAttack"
                                                                                 : "LimitedTurns");
                         });

}  // namespace
}  // namespace vantrel::testing
