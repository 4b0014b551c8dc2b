// Rules benchmarks. Each figure is also printed as a ratio to the cost of decoding the 49
// digits of a board once, measured in the same run, so that machines can be compared.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "rules/board_logic.h"
#include "rules/game_mode.h"
#include "rules/match_finder.h"
#include "rules/safe_memory.h"
#include "rules/shift_search.h"
#include "simulation.h"

namespace vantrel {
namespace {

// Benchmarks wrap their index with i++ % kPool, which fits because GeneratedBoards stops at
// exactly this many boards.
constexpr std::size_t kPool = 64;

// Boards as GenerateActiveTiles makes them (no sequences; some may be dead).
const std::vector<BoardLogic>& GeneratedBoards() {
  // Built on the first call, from seeds 1 to 64, and shared from then on. The benchmarks fetch the
  // reference ahead of their timed loop, so the building stays out of the figures.
  static const std::vector<BoardLogic> boards = [] {
    std::vector<BoardLogic> all;
    for (std::uint64_t seed = 1; all.size() < kPool; ++seed) {
      BoardLogic board(seed);
      board.GenerateActiveTiles();
      all.push_back(board);
    }
    return all;
  }();
  return boards;
}

// Boards with a shift that Move keeps and one that it refuses.
struct MoveCase {
  BoardLogic board;
  LineShift accepted;
  LineShift refused;
};

// Boards without a completing shift are skipped, so this list can be shorter than kPool and
// callers must wrap their index by cases.size().
const std::vector<MoveCase>& MoveCases() {
  static const std::vector<MoveCase> cases = [] {
    std::vector<MoveCase> all;
    for (const BoardLogic& board : GeneratedBoards()) {
      const std::vector<LineShift> shifts = FindCompletingShifts(board.activeTiles);
      if (shifts.empty()) continue;
      LineShift refused{0, 1, false};
      // A shift missing from the list completes nothing. The loop goes on after a hit, so the
      // longest unlisted distance of column 3 wins: with 6 listed and 5 not, the case keeps 5.
      for (int d = 1; d < BOARD_SIZE; ++d) {
        const LineShift candidate{3, d, true};
        const auto same = [&candidate](const LineShift& s) {
          return s.isColumn == candidate.isColumn && s.number == candidate.number &&
                 s.distance == candidate.distance;
        };
        if (std::none_of(shifts.begin(), shifts.end(), same)) refused = candidate;
      }
      all.push_back({board, shifts.front(), refused});
    }
    return all;
  }();
  return cases;
}

// The floor: the 49 digits of a board decoded once, the fastest way the cells allow.
void BM_DecodeBoard(benchmark::State& state) {
  const auto& boards = GeneratedBoards();
  std::size_t i = 0;
  for (auto _ : state) {
    const BoardGrid& grid = boards[i++ % kPool].activeTiles;
    // Fetched once per board and handed to each cell, so that the figure is the decoding and not
    // 49 fetches of the table.
    const EncodedDigit::DigitTable& table = EncodedDigit::Table();
    int sum = 0;
    for (const auto& column : grid) {
      for (const auto& cell : column) sum += cell.Digit(table);
    }
    // Without this use of sum the compiler could drop the whole decoding loop.
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_DecodeBoard);

void BM_FindMatchingTiles(benchmark::State& state) {
  const auto& boards = GeneratedBoards();
  std::size_t i = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(MatchFinder::FindMatchingTiles(boards[i++ % kPool].activeTiles));
}
BENCHMARK(BM_FindMatchingTiles);

// Unconstrained random digits hold several sequences each: the full walk runs every time.
void BM_FindMatchingTilesWithSequences(benchmark::State& state) {
  std::vector<BoardGrid> grids;
  // The fixed seed gives the same 64 grids on each run, so figures from different runs can be
  // compared.
  RandomSource random(3);
  for (std::size_t n = 0; n < kPool; ++n) {
    BoardGrid grid{};
    for (auto& column : grid) {
      for (auto& cell : column) cell = EncodedDigit::Of(random.NextDigit());
    }
    grids.push_back(grid);
  }
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(MatchFinder::FindMatchingTiles(grids[i++ % kPool]));
}
BENCHMARK(BM_FindMatchingTilesWithSequences);

void BM_IsGameOver(benchmark::State& state) {
  const auto& boards = GeneratedBoards();
  std::size_t i = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(MatchFinder::IsGameOver(boards[i++ % kPool].activeTiles));
}
BENCHMARK(BM_IsGameOver);

void BM_MoveRefused(benchmark::State& state) {
  const auto& cases = MoveCases();
  std::size_t i = 0;
  for (auto _ : state) {
    // Move works on a copy, which leaves the shared cases as they were. The copying falls inside
    // the timed loop; BM_CopyBoard shows its part.
    MoveCase c = cases[i++ % cases.size()];
    benchmark::DoNotOptimize(
        c.board.Move(c.refused.number, c.refused.distance, c.refused.isColumn));
  }
}
BENCHMARK(BM_MoveRefused);

void BM_MoveAccepted(benchmark::State& state) {
  const auto& cases = MoveCases();
  std::size_t i = 0;
  for (auto _ : state) {
    // An accepted move changes the board, so a fresh copy is needed for c.accepted to be a
    // completing shift again when its turn comes round.
    MoveCase c = cases[i++ % cases.size()];
    benchmark::DoNotOptimize(
        c.board.Move(c.accepted.number, c.accepted.distance, c.accepted.isColumn));
  }
}
BENCHMARK(BM_MoveAccepted);

// Copying a board, the part of the two Move figures that is not Move itself.
void BM_CopyBoard(benchmark::State& state) {
  const auto& cases = MoveCases();
  std::size_t i = 0;
  for (auto _ : state) {
    MoveCase c = cases[i++ % cases.size()];
    benchmark::DoNotOptimize(c.board.activeTiles);
  }
}
BENCHMARK(BM_CopyBoard);

void BM_DestroyTiles(benchmark::State& state) {
  const auto& boards = GeneratedBoards();
  // Five cells in an L with its corner at {3, 2}. The copy of the board below is timed along with
  // their removal.
  const TileList tiles = {{1, 2}, {2, 2}, {3, 2}, {3, 3}, {3, 4}};
  std::size_t i = 0;
  for (auto _ : state) {
    BoardLogic board = boards[i++ % kPool];
    benchmark::DoNotOptimize(board.DestroyTiles(tiles));
  }
}
BENCHMARK(BM_DestroyTiles);

// The 84 shifts are 14 lines (7 rows and 7 columns) times the 6 distances that move a line of 7
// cells.
void BM_ShiftSearch84(benchmark::State& state) {
  const auto& boards = GeneratedBoards();
  std::size_t i = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(FindCompletingShifts(boards[i++ % kPool].activeTiles));
}
BENCHMARK(BM_ShiftSearch84);

void BM_GreedyGame(benchmark::State& state) {
  SimOptions options;
  options.games = 1;
  const auto ignore = [](const std::string&) {};
  for (auto _ : state) {
    // Each iteration plays another seed, so the figure averages over different games. The options
    // are local, so each call of this function starts again from the same seed.
    ++options.seed;
    benchmark::DoNotOptimize(RunSimulation(options, ignore).maxScore);
  }
  // One iteration is one game, so the items per second in the report read as games per second.
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GreedyGame)->Unit(benchmark::kMicrosecond);

// Console output plus the ratios to the floor and the simulator's games per second.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // Repetitions also bring aggregate rows such as mean and median, which are left out here
      // along with failed runs. The conversion below turns 250 us into 250 * 1e9 / 1e6 = 250000
      // ns.
      if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
        // With --benchmark_repetitions the fastest repetition counts: it is the
        // one least disturbed by other work on the machine.
        const double ns = run.GetAdjustedCPUTime() *
                          benchmark::GetTimeUnitMultiplier(benchmark::kNanosecond) /
                          benchmark::GetTimeUnitMultiplier(run.time_unit);
        // The bare function name carries no repetition suffix, so repetitions meet under one key.
        // Finalize looks benchmarks up by the same names, so renaming one means changing it there
        // too.
        const std::string name = run.run_name.function_name;
        const auto known = nanoseconds_.find(name);
        if (known == nanoseconds_.end() || ns < known->second) nanoseconds_[name] = ns;
      }
    }
    // Overriding replaces the usual table, so the runs are passed on to have it printed.
    ConsoleReporter::ReportRuns(runs);
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    const auto floor = nanoseconds_.find("BM_DecodeBoard");
    // A filter that leaves out BM_DecodeBoard leaves nothing to divide by; the games per second
    // are then skipped as well.
    if (floor == nanoseconds_.end() || floor->second <= 0.0) return;
    std::printf("\nratio to decoding one board (%.1f ns):\n", floor->second);
    const std::map<std::string, double> targets = {
        {"BM_FindMatchingTiles", 10.0}, {"BM_IsGameOver", 10.0}, {"BM_ShiftSearch84", 100.0}};
    // The lines come out sorted by name, and names without a target get no verdict. With a floor
    // of 50 ns, 450 ns for BM_IsGameOver prints 9.0 and meets its target of 10.
    for (const auto& [name, ns] : nanoseconds_) {
      const auto target = targets.find(name);
      std::printf("  %-36s %10.1f x%s\n", name.c_str(), ns / floor->second,
                  target == targets.end()                ? ""
                  : ns / floor->second <= target->second ? "  (target met)"
                                                         : "  (TARGET MISSED)");
    }
    // A game of 500000 ns prints as 2000 per second. The target here is printed for comparison and
    // not checked.
    const auto game = nanoseconds_.find("BM_GreedyGame");
    if (game != nanoseconds_.end())
      std::printf("  greedy games per second: %.0f (target 1000)\n", 1e9 / game->second);
  }

 private:
  std::map<std::string, double> nanoseconds_;
};

}  // namespace
}  // namespace vantrel

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Initialize takes the flags it knows out of argv, so whatever is left is a mistake and ends the
  // program before anything is timed.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  vantrel::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
