#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace vantrel {

enum class BotKind { Greedy, Random };

struct SimOptions {
  std::int64_t games = 100;
  std::uint64_t seed = 0;
  BotKind bot = BotKind::Greedy;
  std::int32_t turns = 20;
  bool trace = false;
  // Threads that share the games; tracing plays on one.
  std::int32_t threads = 1;
};

struct SimResult {
  std::int64_t games = 0;
  std::int64_t moves = 0;
  double meanScore = 0.0;
  std::int32_t minScore = 0;
  std::int32_t maxScore = 0;
  std::int32_t maxCombo = 0;
  std::int64_t deadBoards = 0;
  // Boards that IsGameOver called dead although a shift completed a sequence ...
  std::int64_t judgedDeadWithMove = 0;
  // ... and boards it called alive although no shift did.
  std::int64_t judgedAliveWithoutMove = 0;
  double seconds = 0.0;
};

// Plays options.games Limited Turns games on the rules alone, on options.threads threads
// with the same totals as on one. With options.trace, every move is handed to `trace` as
// one JSON line without a newline, in order, from one thread.
SimResult RunSimulation(const SimOptions& options,
                        const std::function<void(const std::string&)>& trace);

// The summary as one JSON object (no trailing newline).
std::string ResultJson(const SimOptions& options, const SimResult& result);

}  // namespace vantrel
