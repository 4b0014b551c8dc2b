/*
 * Passes each log line to one process-wide sink, which is standard error until SetLogSink replaces
 * it.
 */
#include "platform/log/log.h"

#include <cstdio>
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
  // Reached only by a value outside the enumerators.
  return "log";
}

void WriteToStderr(LogLevel level, std::string_view message) {
  // The precision bounds the output because a string_view need not end in a null character.
  std::fprintf(stderr, "vantrel: %s: %.*s\n", LevelName(level), static_cast<int>(message.size()),
               message.data());
}

// A local static is built on first use, so logging works even from the initialisers of other
// static objects.
LogSink& CurrentSink() {
  static LogSink sink = WriteToStderr;
  return sink;
}

}  // namespace

void SetLogSink(LogSink sink) { CurrentSink() = std::move(sink); }

void ResetLogSink() { CurrentSink() = WriteToStderr; }

void Log(LogLevel level, std::string_view message) { CurrentSink()(level, message); }

}  // namespace vantrel
