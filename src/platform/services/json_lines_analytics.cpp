#include "platform/services/json_lines_analytics.h"

#include <fcntl.h>
#include <stdio.h>  // renameat

#include <cerrno>
#include <chrono>
#include <ctime>
#include <system_error>
#include <utility>

#include "platform/files/private_folders.h"
#include "platform/files/regular_file.h"
#include "platform/log/log.h"
#include "platform/services/json_text.h"

namespace vantrel {
namespace {

void AppendField(std::string& out, const char* name, std::string_view value) {
  if (out.back() != '{') out.push_back(',');
  AppendJsonString(out, name);
  out.push_back(':');
  AppendJsonString(out, value);
}

struct FieldWriter {
  std::string& out;

  const char* operator()(const DesignEvent& e) const {
    AppendField(out, "eventId", e.eventId);
    return "design";
  }
  const char* operator()(const ProgressionEvent& e) const {
    AppendField(out, "status", ToText(e.status));
    AppendField(out, "progression01", e.progression01);
    AppendField(out, "progression02", e.progression02);
    AppendField(out, "progression03", e.progression03);
    if (e.score) out += ",\"score\":" + std::to_string(*e.score);
    return "progression";
  }
  const char* operator()(const ResourceEvent& e) const {
    AppendField(out, "flow", ToText(e.flow));
    AppendField(out, "currency", e.currency);
    out += ",\"amount\":";
    AppendJsonNumber(out, e.amount);
    AppendField(out, "itemType", e.itemType);
    AppendField(out, "itemId", e.itemId);
    return "resource";
  }
  const char* operator()(const ErrorEvent& e) const {
    AppendField(out, "severity", ToText(e.severity));
    AppendField(out, "message", e.message);
    return "error";
  }
};

std::string UtcTimestamp(std::int64_t unixMilliseconds) {
  std::int64_t seconds = unixMilliseconds / 1000;
  std::int64_t millis = unixMilliseconds % 1000;
  if (millis < 0) {
    millis += 1000;
    seconds -= 1;
  }
  const std::time_t time = static_cast<std::time_t>(seconds);
  std::tm utc{};
  gmtime_r(&time, &utc);
  char buffer[40];
  const std::size_t length = std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%S", &utc);
  char fraction[8];
  std::snprintf(fraction, sizeof fraction, ".%03dZ", static_cast<int>(millis));
  return std::string(buffer, length) + fraction;
}

}  // namespace

std::string AnalyticsJsonLine(const AnalyticsEvent& event, std::int64_t unixMilliseconds) {
  std::string fields = "{";
  const char* kind = std::visit(FieldWriter{fields}, event);
  fields.push_back('}');
  std::string line = "{\"kind\":";
  AppendJsonString(line, kind);
  line += ",\"fields\":" + fields + ",\"time\":";
  AppendJsonString(line, UtcTimestamp(unixMilliseconds));
  line.push_back('}');
  return line;
}

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path dataDir)
    : path_(dataDir / kFileName), previousPath_(dataDir / kPreviousFileName) {}

void JsonLinesAnalytics::Initialize() { Open(); }

void JsonLinesAnalytics::WarnOnce(const std::string& text) {
  if (failureLogged_) return;
  failureLogged_ = true;
  LogWarning("analytics: " + text + "; events are dropped");
}

bool JsonLinesAnalytics::Open() {
  if (file_) return true;
  if (!folder_) {
    CreatePrivateFolders(path_.parent_path());
    std::string error;
    folder_ = OpenFolder(path_.parent_path(), error);
    if (!folder_) {
      WarnOnce(error);
      return false;
    }
  }
  // What the player did is nobody else's business: the file is the user's alone. A FIFO or a
  // device there is refused rather than waited on, and a link planted there is not followed.
  RegularFileOpenResult opened =
      OpenRegularFileIn(folder_, kFileName, O_WRONLY | O_APPEND | O_CREAT, 0600);
  if (opened.status == RegularFileOpenResult::Status::Opened) {
    file_.reset(::fdopen(opened.fd.get(), "ab"));
    if (file_) opened.fd.release();
  }
  if (!file_) {
    WarnOnce("cannot open " + path_.string() +
             (opened.error.empty() ? std::string() : ": " + opened.error));
    return false;
  }
  fileBytes_ = opened.bytes;
  return true;
}

bool JsonLinesAnalytics::MakeRoom(std::size_t lineBytes) {
  // A line longer than the whole bound still goes into a file of its own.
  if (fileBytes_ == 0 || fileBytes_ + lineBytes <= kMaxFileBytes) return true;
  file_.reset();
  // A rename moves a link itself, never what it points at.
  if (::renameat(folder_.get(), kFileName, folder_.get(), kPreviousFileName) != 0) {
    WarnOnce("cannot move the full " + path_.string() + " to " + previousPath_.string() + ": " +
             std::error_code(errno, std::generic_category()).message());
    return false;
  }
  return Open();
}

void JsonLinesAnalytics::Send(const AnalyticsEvent& event) {
  if (!Open()) return;
  const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::system_clock::now().time_since_epoch());
  const std::string line = AnalyticsJsonLine(event, now.count()) + "\n";
  if (!MakeRoom(line.size())) return;
  const bool written = std::fwrite(line.data(), 1, line.size(), file_.get()) == line.size() &&
                       std::fflush(file_.get()) == 0;
  fileBytes_ += line.size();
  if (!written) WarnOnce("cannot write " + path_.string());
}

}  // namespace vantrel
