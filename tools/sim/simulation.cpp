#include "simulation.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>

#include "rules/board_logic.h"
#include "rules/cascade_resolver.h"
#include "rules/game_mode.h"
#include "rules/match_finder.h"
#include "rules/random_source.h"
#include "rules/safe_memory.h"
#include "rules/shift_search.h"

namespace vantrel {
namespace {

// Distinct, well-mixed seeds for game g's board and for its bot.
std::uint64_t GameSeed(std::uint64_t seed, std::int64_t game, std::uint64_t stream) {
  std::uint64_t z =
      seed + 0x9E3779B97F4A7C15ull * (static_cast<std::uint64_t>(game) * 2 + stream + 1);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// The points the whole cascade of `shift` would score, played on a copy of the board.
std::int32_t CascadePoints(const BoardLogic& board, const LineShift& shift) {
  BoardLogic copy = board;
  TileList tiles = copy.Move(shift.number, shift.distance, shift.isColumn);
  return CascadeResolver(copy)
      .Resolve(std::move(tiles), false)
      .points;  // no turn hook: counts nothing
}

std::size_t ChooseShift(BotKind bot, const BoardLogic& board, const std::vector<LineShift>& shifts,
                        RandomSource& botRandom) {
  if (bot == BotKind::Random) return botRandom.NextBelow(static_cast<std::uint32_t>(shifts.size()));
  // Evaluating a shift scores into the value store; the real score is put back afterwards.
  const std::int32_t score = SafeMemory::GetInt("score");
  std::size_t best = 0;
  std::int32_t bestPoints = -1;
  for (std::size_t i = 0; i < shifts.size(); ++i) {
    SafeMemory::SetInt("score", 0);
    const std::int32_t points = CascadePoints(board, shifts[i]);
    if (points > bestPoints) {
      bestPoints = points;
      best = i;
    }
  }
  SafeMemory::SetInt("score", score);
  return best;
}

std::string MoveLine(std::int64_t game, std::int32_t move, const LineShift& shift,
                     std::size_t tiles, const CascadeResolver::Summary& summary, std::int32_t score,
                     std::int32_t turnsLeft) {
  char line[320];
  std::snprintf(
      line, sizeof line,
      "{\"game\":%lld,\"move\":%d,\"line\":\"%s\",\"number\":%d,\"distance\":%d,\"tiles\":%zu,"
      "\"steps\":%d,\"points\":%d,\"score\":%d,\"turns_left\":%d}",
      static_cast<long long>(game), move, shift.isColumn ? "column" : "row", shift.number,
      shift.distance, tiles, summary.steps, summary.points, score, turnsLeft);
  return line;
}

}  // namespace

SimResult RunSimulation(const SimOptions& options,
                        const std::function<void(const std::string&)>& trace) {
  const auto start = std::chrono::steady_clock::now();
  const GameMode previousMode = GameModeManagerState::mode;
  GameModeManagerState::mode = GameMode::LimitedTurns;

  SimResult result;
  result.minScore = std::numeric_limits<std::int32_t>::max();
  double scoreSum = 0.0;
  for (std::int64_t game = 0; game < options.games; ++game) {
    BoardLogic board(GameSeed(options.seed, game, 0));
    RandomSource botRandom(GameSeed(options.seed, game, 1));
    SafeMemory::SetInt("score", 0);
    SafeMemory::SetInt("turns", options.turns);
    CascadeResolver cascade(board,
                            [] { SafeMemory::SetInt("turns", SafeMemory::GetInt("turns") - 1); });

    for (std::int32_t move = 1; SafeMemory::GetInt("turns") > 0; ++move) {
      const std::vector<LineShift> shifts = FindCompletingShifts(board.activeTiles);
      const bool judgedDead = MatchFinder::IsGameOver(board.activeTiles);
      if (judgedDead && !shifts.empty()) ++result.judgedDeadWithMove;
      if (!judgedDead && shifts.empty()) ++result.judgedAliveWithoutMove;
      if (shifts.empty()) {
        ++result.deadBoards;
        break;
      }
      const LineShift& shift = shifts[ChooseShift(options.bot, board, shifts, botRandom)];
      TileList tiles = board.Move(shift.number, shift.distance, shift.isColumn);
      const std::size_t tileCount = tiles.size();
      const auto summary = cascade.Resolve(std::move(tiles), false);
      ++result.moves;
      result.maxCombo = std::max(result.maxCombo, summary.steps);
      if (options.trace) {
        trace(MoveLine(game, move, shift, tileCount, summary, SafeMemory::GetInt("score"),
                       SafeMemory::GetInt("turns")));
      }
    }
    const std::int32_t score = SafeMemory::GetInt("score");
    scoreSum += score;
    result.minScore = std::min(result.minScore, score);
    result.maxScore = std::max(result.maxScore, score);
    ++result.games;
  }
  if (result.games == 0) result.minScore = 0;
  result.meanScore = result.games > 0 ? scoreSum / static_cast<double>(result.games) : 0.0;
  GameModeManagerState::mode = previousMode;
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return result;
}

std::string ResultJson(const SimOptions& options, const SimResult& result) {
  const double movesPerSecond =
      result.seconds > 0.0 ? static_cast<double>(result.moves) / result.seconds : 0.0;
  char text[640];
  std::snprintf(text, sizeof text,
                "{\"games\":%lld,\"seed\":%llu,\"bot\":\"%s\",\"turns\":%d,\"mean_score\":%.2f,"
                "\"min_score\":%d,\"max_score\":%d,\"max_combo\":%d,\"dead_boards\":%lld,"
                "\"pattern_dead_mismatches\":{\"judged_dead_with_move\":%lld,\"judged_alive_"
                "without_move\":%lld},"
                "\"moves_per_second\":%.0f}",
                static_cast<long long>(result.games), static_cast<unsigned long long>(options.seed),
                options.bot == BotKind::Greedy ? "greedy" : "random", options.turns,
                result.meanScore, result.minScore, result.maxScore, result.maxCombo,
                static_cast<long long>(result.deadBoards),
                static_cast<long long>(result.judgedDeadWithMove),
                static_cast<long long>(result.judgedAliveWithoutMove), movesPerSecond);
  return text;
}

}  // namespace vantrel
