#pragma once

#include <chrono>
#include <cstdio>

namespace vantrel {

struct PlayOptions;

// The game program: settings, data folder, device storage, economy, analytics and the local
// game services at start; then the start scene, which opens the game, and the frame loop
// (window or headless, real or fixed clock, a player or the bot). Returns the exit status.
// `started` is when the process began, for the start-up time it reports on request.
int RunGame(const PlayOptions& options, std::chrono::steady_clock::time_point started,
            std::FILE* out, std::FILE* err);

}  // namespace vantrel
