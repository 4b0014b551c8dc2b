/*
 * Passes each log line to one process-wide sink, which writes to standard error until SetLogSink
 * installs another. The sink and the switch for informational lines are function-local statics,
 * set up at first use.
 */
#include "platform/log/log.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "base/process_state.h"

namespace vantrel {
namespace {

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "log";
}

bool InfoAskedFor() {
  const char* wanted = std::getenv("VANTREL_LOG");
  return wanted != nullptr && std::string_view(wanted) == "info";
}

bool& InfoShown() {
  static bool shown = InfoAskedFor();
  return shown;
}

void WriteToStderr(LogLevel level, std::string_view message) {
  // The switch works only in this sink; an installed one receives informational lines too.
  if (level == LogLevel::Info && !InfoShown()) return;
  // A string_view need not end in a null, so the length is passed along.
  std::fprintf(stderr, "vantrel: %s: %.*s\n", LevelName(level), static_cast<int>(message.size()),
               message.data());
}

LogSink& CurrentSink() {
  static LogSink sink = WriteToStderr;
  return sink;
}

// Puts both statics back and reads VANTREL_LOG anew, which drops an earlier ShowInfoOnStderr
// choice.
const ProcessStateReset kResetLog{{"CurrentSink()::sink", "InfoShown()::shown"}, [] {
                                    CurrentSink() = WriteToStderr;
                                    InfoShown() = InfoAskedFor();
                                  }};

}  // namespace

void SetLogSink(LogSink sink) { CurrentSink() = std::move(sink); }

void ResetLogSink() { CurrentSink() = WriteToStderr; }

void ShowInfoOnStderr(bool show) { InfoShown() = show; }

void Log(LogLevel level, std::string_view message) { CurrentSink()(level, message); }

}  // namespace vantrel
