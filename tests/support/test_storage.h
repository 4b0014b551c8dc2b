#pragma once

#include <filesystem>
#include <memory>

#include "economy/economy.h"
#include "persistence/storage.h"
#include "platform/prefs/preferences.h"

namespace vantrel::testing {

// Device storage over the preferences file in `folder`, under the demo keys, and the economy
// reporting to `analytics`: what a fixture needs before it builds a scene. False when the
// storage refuses the keys; the economy is then left alone.
[[nodiscard]] inline bool OpenTestStorage(std::unique_ptr<Preferences>& preferences,
                                          const std::filesystem::path& folder,
                                          AnalyticsClient* analytics) {
  preferences = std::make_unique<Preferences>(folder / "preferences.txt");
  preferences->Load();
  if (!Storage::Init(*preferences, "P4ssphr4se-Demo!", "S4lt-Value-2026x", "IV-Text-16chars!").ok) {
    return false;
  }
  InitEconomy(analytics);
  return true;
}

}  // namespace vantrel::testing
