#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/prefs/preferences.h"
#include "platform/services/analytics_recorder.h"
#include "platform/services/temp_data_dir.h"
#include "process_state.h"
#include "test_storage.h"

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

  void Restart() { ASSERT_TRUE(OpenTestStorage(preferences, dir.path(), &analytics)); }

  TempDataDir dir;
  std::unique_ptr<Preferences> preferences;
  AnalyticsRecorder analytics;
};

}  // namespace vantrel::testing
