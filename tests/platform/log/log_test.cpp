/*
 * Checks where log lines go: to an installed sink at every level, or to standard error, where info
 * lines are dropped unless asked for.
 */
#include "platform/log/log.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace vantrel {
namespace {

TEST(Log, InstalledSinkReceivesEveryLevelUntilReset) {
  std::vector<std::pair<LogLevel, std::string>> lines;
  // The sink refers to the local vector, so it has to be reset before the test returns. Each view
  // is copied into a string as it arrives.
  SetLogSink([&](LogLevel level, std::string_view text) { lines.emplace_back(level, text); });
  LogInfo("a");
  LogWarning("b");
  LogError("c");
  ResetLogSink();
  LogInfo("goes to stderr, not the recorder");
  // Three, not four: the line logged after the reset did not reach the recorder.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], std::make_pair(LogLevel::Info, std::string("a")));
  EXPECT_EQ(lines[1], std::make_pair(LogLevel::Warning, std::string("b")));
  EXPECT_EQ(lines[2], std::make_pair(LogLevel::Error, std::string("c")));
}

// Standard error stays quiet about what merely went as planned unless asked (--verbose).
TEST(Log, StandardErrorGetsInfoLinesOnlyWhenAsked) {
  ResetLogSink();
  ShowInfoOnStderr(false);
  ::testing::internal::CaptureStderr();
  LogInfo("signed in");
  LogWarning("disk almost full");
  LogError("cannot save");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "vantrel: warning: disk almost full\nvantrel: error: cannot save\n");
  ShowInfoOnStderr(true);
  ::testing::internal::CaptureStderr();
  LogInfo("signed in");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "vantrel: info: signed in\n");
  // The setting outlives the test, so it is put back to quiet.
  ShowInfoOnStderr(false);
}

}  // namespace
}  // namespace vantrel
