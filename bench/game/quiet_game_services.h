#pragma once

#include <string_view>

#include "economy/economy.h"
#include "persistence/leaderboards.h"
#include "persistence/play_services_manager.h"
#include "persistence/storage.h"
#include "platform/log/log.h"
#include "platform/prefs/preferences.h"
#include "platform/services/analytics_recorder.h"
#include "platform/services/scripted_game_services_client.h"

namespace vantrel {

// The process-wide services the game's scenes expect, with the log silenced so that only the
// benchmark's own report is printed.
inline void StartQuietGameServices(Preferences& preferences, AnalyticsRecorder& analytics,
                                   ScriptedGameServicesClient& services) {
  SetLogSink([](LogLevel, std::string_view) {});
  Storage::Init(preferences, "P4ssphr4se-Demo!", "S4lt-Value-2026x", "IV-Text-16chars!");
  InitEconomy(&analytics);
  Leaderboards::Configure("TA", "LT");
  PlayServicesManager::Connect({&services, &analytics, &preferences, {}});
}

}  // namespace vantrel
