#include "platform/log/log.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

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

bool& InfoShown() {
  static bool shown = [] {
    const char* wanted = std::getenv("VANTREL_LOG");
    return wanted != nullptr && std::string_view(wanted) == "info";
  }();
  return shown;
}

void WriteToStderr(LogLevel level, std::string_view message) {
  if (level == LogLevel::Info && !InfoShown()) return;
  std::fprintf(stderr, "vantrel: %s: %.*s\n", LevelName(level), static_cast<int>(message.size()),
               message.data());
}

LogSink& CurrentSink() {
  static LogSink sink = WriteToStderr;
  return sink;
}

}  // namespace

void SetLogSink(LogSink sink) { CurrentSink() = std::move(sink); }

void ResetLogSink() { CurrentSink() = WriteToStderr; }

void ShowInfoOnStderr(bool show) { InfoShown() = show; }

void Log(LogLevel level, std::string_view message) { CurrentSink()(level, message); }

}  // namespace vantrel
