/*
 * Plays batches of independent games with a bot and boils them down to one summary. RunSimulation
 * splits the game numbers into contiguous ranges, and PlayGames runs each range into its own
 * Totals. For each game it lists the completing shifts, lets the bot play one with its cascade,
 * and repeats until the turns run out or no shift completes a sequence. The parts are merged only
 * after the workers have joined, and the mean score is worked out last. ResultJson then formats
 * the outcome.
 */
#include "simulation.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <thread>
#include <vector>

#include "rules/random_source.h"
#include "sim_game.h"

namespace vantrel {
namespace {

// Distinct, well-mixed seeds for game g's board and for its bot.
std::uint64_t GameSeed(std::uint64_t seed, std::int64_t game, std::uint64_t stream) {
  // Game 0 uses multiples 1 and 2, game 1 uses 3 and 4, so with stream 0 or 1 no two pairs share a
  // multiple. The odd multiplications and xor-shifts are all invertible modulo 2^64, so different
  // inputs stay different.
  std::uint64_t z =
      seed + 0x9E3779B97F4A7C15ull * (static_cast<std::uint64_t>(game) * 2 + stream + 1);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

struct Played {
  std::size_t shift = 0;
  SimGame::Cascade cascade;
};

// The bot picks one of `shifts` and `game` plays it with its cascade.
Played PlayChosenShift(BotKind bot, SimGame& game, const std::vector<SimGame::Move>& shifts,
                       RandomSource& botRandom) {
  // `shifts` must not be empty here; PlayGames leaves its loop before calling when there is none.
  if (bot == BotKind::Random) {
    const std::size_t chosen = botRandom.NextBelow(static_cast<std::uint32_t>(shifts.size()));
    return {chosen, game.Play(shifts[chosen])};
  }
  // The shift whose whole cascade scores most, played on copies; the first of equals. A
  // game plays on exactly as its copy did, so the best copy becomes the game.
  Played best;
  // Starts below zero so that even a cascade worth 0 points replaces it.
  best.cascade.points = -1;
  SimGame bestGame = game;
  for (std::size_t i = 0; i < shifts.size(); ++i) {
    // The copy carries its own queue and random source, so trying a shift uses up none of the real
    // game's draws.
    SimGame copy = game;
    const SimGame::Cascade cascade = copy.Play(shifts[i]);
    if (cascade.points > best.cascade.points) {
      best = {i, cascade};
      bestGame = copy;
    }
  }
  game = bestGame;
  return best;
}

std::string MoveLine(std::int64_t game, std::int32_t move, const LineShift& shift, int tiles,
                     const SimGame::Cascade& summary, std::int32_t score, std::int32_t turnsLeft) {
  char line[320];
  std::snprintf(
      line, sizeof line,
      "{\"game\":%lld,\"move\":%d,\"line\":\"%s\",\"number\":%d,\"distance\":%d,\"tiles\":%d,"
      "\"steps\":%d,\"points\":%d,\"score\":%d,\"turns_left\":%d}",
      static_cast<long long>(game), move, shift.isColumn ? "column" : "row", shift.number,
      shift.distance, tiles, summary.steps, summary.points, score, turnsLeft);
  return line;
}

// The totals of games [first, end): everything SimResult counts but the time.
struct Totals {
  SimResult result;
  // Kept as a 64-bit sum because the means of separate ranges could not simply be merged.
  std::int64_t scoreSum = 0;
};

void PlayGames(const SimOptions& options, std::int64_t first, std::int64_t end, Totals& totals,
               const std::function<void(const std::string&)>& trace) {
  SimResult& result = totals.result;
  for (std::int64_t number = first; number < end; ++number) {
    SimGame game(GameSeed(options.seed, number, 0));
    RandomSource botRandom(GameSeed(options.seed, number, 1));
    std::int32_t score = 0;
    std::int32_t turns = options.turns;
    for (std::int32_t move = 1; turns > 0; ++move) {
      const std::vector<SimGame::Move> shifts = game.CompletingMoves();
      const bool judgedDead = game.JudgedDead();
      // Both mismatch counts are taken per board before the move. The shifts actually found decide
      // whether play goes on, not the pattern's verdict.
      if (judgedDead && !shifts.empty()) ++result.judgedDeadWithMove;
      if (!judgedDead && shifts.empty()) ++result.judgedAliveWithoutMove;
      if (shifts.empty()) {
        ++result.deadBoards;
        break;
      }
      const Played played = PlayChosenShift(options.bot, game, shifts, botRandom);
      const LineShift& shift = shifts[played.shift].shift;
      const SimGame::Cascade& summary = played.cascade;
      // Every move of a player counts one turn; the score stops at the largest value.
      --turns;
      // The sum is formed in 64 bits, so it cannot overflow before the cap: 2147483000 + 1000
      // becomes 2147483647.
      score = static_cast<std::int32_t>(
          std::min<std::int64_t>(static_cast<std::int64_t>(score) + summary.points,
                                 std::numeric_limits<std::int32_t>::max()));
      ++result.moves;
      result.maxCombo = std::max(result.maxCombo, summary.steps);
      if (options.trace) trace(MoveLine(number, move, shift, shift.removed, summary, score, turns));
    }
    totals.scoreSum += score;
    result.minScore = std::min(result.minScore, score);
    result.maxScore = std::max(result.maxScore, score);
    ++result.games;
  }
}

// The mean and the time are not merged here; RunSimulation sets them once on the final result.
void AddTotals(Totals& sum, const Totals& part) {
  SimResult& r = sum.result;
  const SimResult& p = part.result;
  r.games += p.games;
  r.moves += p.moves;
  r.minScore = std::min(r.minScore, p.minScore);
  r.maxScore = std::max(r.maxScore, p.maxScore);
  r.maxCombo = std::max(r.maxCombo, p.maxCombo);
  r.deadBoards += p.deadBoards;
  r.judgedDeadWithMove += p.judgedDeadWithMove;
  r.judgedAliveWithoutMove += p.judgedAliveWithoutMove;
  sum.scoreSum += part.scoreSum;
}

}  // namespace

SimResult RunSimulation(const SimOptions& options,
                        const std::function<void(const std::string&)>& trace) {
  const auto start = std::chrono::steady_clock::now();
  // Each game has its own seeds, so any split of the games gives the same totals.
  const std::int64_t threads = std::clamp<std::int64_t>(options.trace ? 1 : options.threads, 1,
                                                        std::max<std::int64_t>(options.games, 1));
  // One slot per thread, with at least one even for zero games. Each thread writes only its own
  // slot and the vector is not resized meanwhile, so no lock is needed.
  std::vector<Totals> parts(static_cast<std::size_t>(threads));
  // The default of 0 would win against every positive score, so the minimum starts at the largest
  // value.
  for (Totals& part : parts) part.result.minScore = std::numeric_limits<std::int32_t>::max();
  {
    // The inner block matters: leaving it destroys the jthreads, which joins them before any part
    // is read.
    std::vector<std::jthread> workers;
    for (std::int64_t t = 1; t < threads; ++t) {
      workers.emplace_back([&options, &parts, &trace, t, threads] {
        // Each range ends where the next begins, so no game is skipped or played twice: 10 games
        // on 3 threads give [0, 3), [3, 6) and [6, 10).
        PlayGames(options, options.games * t / threads, options.games * (t + 1) / threads,
                  parts[static_cast<std::size_t>(t)], trace);
      });
    }
    PlayGames(options, 0, options.games / threads, parts[0], trace);
  }
  Totals totals = parts[0];
  for (std::size_t t = 1; t < parts.size(); ++t) AddTotals(totals, parts[t]);

  SimResult result = totals.result;
  // With no games the starting maximum is still there, so it is replaced by 0.
  if (result.games == 0) result.minScore = 0;
  result.meanScore = result.games > 0
                         ? static_cast<double>(totals.scoreSum) / static_cast<double>(result.games)
                         : 0.0;
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return result;
}

std::string ResultJson(const SimOptions& options, const SimResult& result) {
  // Guards against dividing by a zero duration; the rate is the only output that depends on the
  // time taken.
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
