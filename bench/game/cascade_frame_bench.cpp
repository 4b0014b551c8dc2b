// The cost of one headless frame of the real game scene while a cascade runs (shake,
// explosion, fall, queue growth), as a share of the 16.67 ms a frame may take at 60 Hz.
// Only cascade frames are timed; setting up each new cascade is not.
//
//   cascade_frame_bench  ->  budget_pct: the frame's time as a percentage of the budget

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "app/game_watch.h"
#include "board/board_controller.h"
#include "board/ready_start.h"
#include "economy/economy.h"
#include "persistence/leaderboards.h"
#include "persistence/play_services_manager.h"
#include "persistence/storage.h"
#include "platform/engine/collider.h"
#include "platform/engine/harness.h"
#include "platform/log/log.h"
#include "platform/prefs/preferences.h"
#include "platform/services/analytics_recorder.h"
#include "platform/services/scripted_game_services_client.h"
#include "rules/safe_memory.h"
#include "scenes/game_scenes.h"
#include "shell/menu_opener.h"

namespace vantrel {
namespace {

constexpr double kFrameBudget = 1.0 / 60.0;

// Two cascade steps from one move (see the flow tests' known board): 7 8 along row 0 with a
// 9 that column 2 brings down, and a 7 that falls next to 8 9 for the second step.
void LoadCascadeBoard(BoardController& bc) {
  PlainBoard tiles{};
  PlainProphecy queue{};
  for (int x = 0; x < BOARD_SIZE; ++x) {
    for (int y = 0; y < BOARD_SIZE; ++y) tiles[x][y] = (x + y) % 2 == 0 ? 1 : 5;
    for (int k = 0; k < PROPHECY_HEIGHT; ++k) queue[x][k] = 1;
  }
  tiles[0][0] = 7;
  tiles[1][0] = 8;
  tiles[2][1] = 9;
  tiles[2][2] = 7;
  tiles[3][0] = 8;
  tiles[3][1] = 9;
  tiles[4][6] = 7;
  tiles[5][6] = 8;
  tiles[6][3] = 9;
  bc.boardLogic->LoadActiveTiles(tiles);
  bc.boardLogic->LoadProphecyTiles(queue);
  bc.UpdateDigitsBasic();
}

class Game {
 public:
  Game() {
    SetLogSink([](LogLevel, std::string_view) {});
    Storage::Init(preferences_, "P4ssphr4se-Demo!", "S4lt-Value-2026x", "IV-Text-16chars!");
    InitEconomy(&analytics_);
    Leaderboards::Configure("TA", "LT");
    PlayServicesManager::Connect({&services_, &analytics_, &preferences_, {}});
    GameScenesSetup setup;
    setup.firstGameMode = GameMode::LimitedTurns;
    setup.boardSeed = 3;
    setup.analytics = &analytics_;
    setup.gameServices = &services_;
    RegisterGameScenes(harness_.engine().scenes(), setup);
    harness_.Start({kStartSceneName});
    harness_.StepUntil([this] { return Waits(); }, 900);
  }

  // Drags column 2 down a cell on the cascade board: the frames after it run the cascade.
  void StartCascade() {
    SafeMemory::SetInt("turns", 20);
    BoardController& bc = Board();
    LoadCascadeBoard(bc);
    const Vector2 from = bc.activeTileObjects[2][3]->transform().position().xy();
    harness_.PressWorld(from);
    harness_.Step();
    for (int i = 1; i <= 6; ++i) {
      harness_.MoveWorld(from + Vector2{0.0f, -static_cast<float>(i) / 6.0f});
      harness_.Step();
    }
    harness_.ReleaseWorld(from + Vector2{0.0f, -1.0f});
    harness_.Step();
  }
  bool Cascading() { return Board().isDestroying; }
  void Frame() { harness_.Step(); }
  void FinishCascade() { harness_.StepUntil([this] { return Waits(); }, 900); }

 private:
  BoardController& Board() { return *FindGameScene(harness_.engine().scenes())->board; }
  bool Waits() {
    const auto view = FindGameScene(harness_.engine().scenes());
    if (!view || !view->ready->ready || view->board->isDestroying) return false;
    const auto* collider = view->board->activeTileObjects[0][0]->GetComponent<BoxCollider2D>();
    return collider->enabled() && !view->menu->menuToggles;
  }

  Preferences preferences_{"/nonexistent/vantrel-bench-preferences.txt"};
  AnalyticsRecorder analytics_;
  ScriptedGameServicesClient services_;
  Harness harness_;
};

void BM_CascadeFrame(benchmark::State& state) {
  Game game;
  game.StartCascade();
  double seconds = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    game.Frame();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!game.Cascading()) {
      state.PauseTiming();
      game.FinishCascade();
      game.StartCascade();
      state.ResumeTiming();
    }
  }
  state.counters["budget_pct"] =
      100.0 * seconds / static_cast<double>(state.iterations()) / kFrameBudget;
}
BENCHMARK(BM_CascadeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vantrel

BENCHMARK_MAIN();
