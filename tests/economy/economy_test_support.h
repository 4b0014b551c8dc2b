#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "economy/economy.h"
#include "persistence/storage.h"
#include "platform/prefs/preferences.h"
#include "platform/services/analytics_recorder.h"
#include "platform/services/temp_data_dir.h"
#include "process_state.h"

namespace vantrel::testing {

// A fresh data folder with device storage under the example cipher settings, and the economy
// connected to a recorder. Restart() starts over from the saved file, as a new process would.
class EconomyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProcessState();
    Restart();
  }
  void TearDown() override { ResetProcessState(); }

  void Restart() {
    preferences = std::make_unique<Preferences>(dir.path() / "preferences.txt");
    preferences->Load();
    ASSERT_TRUE(Storage::Init(*preferences, "P4ssphr4se-Demo!", "S4lt-Value-2026x", "IV-Text-16chars!").ok);
    InitEconomy(&analytics);
  }

  TempDataDir dir;
  std::unique_ptr<Preferences> preferences;
  AnalyticsRecorder analytics;
};

}  // namespace vantrel::testing
