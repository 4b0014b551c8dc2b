#pragma once

#include <functional>
#include <string_view>

namespace vantrel {

enum class LogLevel { Info, Warning, Error };

// Where log lines go: standard error by default; tests install a recorder.
using LogSink = std::function<void(LogLevel, std::string_view)>;

void SetLogSink(LogSink sink);
void ResetLogSink();

// Whether standard error gets the informational lines too; warnings and errors always go there.
// Off unless VANTREL_LOG=info is set or this turns it on (--verbose).
void ShowInfoOnStderr(bool show);

void Log(LogLevel level, std::string_view message);
inline void LogInfo(std::string_view message) { Log(LogLevel::Info, message); }
inline void LogWarning(std::string_view message) { Log(LogLevel::Warning, message); }
inline void LogError(std::string_view message) { Log(LogLevel::Error, message); }

}  // namespace vantrel
