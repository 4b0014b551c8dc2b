/*
 * Turns analytics events into lines of JSON and appends them to a log that is moved aside when
 * full. An event goes through opening the log, making room for its line, then writing and
 * flushing, with the open stream and its byte count shared by those steps. Events tied to a save
 * take a longer path: their lines are fixed and journaled before the save, then written or dropped
 * after it. The constructor settles a journal left by an earlier run before new events arrive.
 */
#include "platform/services/json_lines_analytics.h"

#include <fcntl.h>
#include <stdio.h>  // renameat
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <system_error>
#include <utility>

#include "platform/files/atomic_file.h"
#include "platform/files/private_folders.h"
#include "platform/files/regular_file.h"
#include "platform/files/whole_file_read.h"
#include "platform/log/log.h"
#include "platform/prefs/preferences.h"
#include "platform/services/json_text.h"

namespace vantrel {
namespace {

// The last character decides the comma, so `out` must already hold the opening brace: after "{"
// none is written, after a finished field one is.
void AppendField(std::string& out, const char* name, std::string_view value) {
  if (out.back() != '{') out.push_back(',');
  AppendJsonString(out, name);
  out.push_back(':');
  AppendJsonString(out, value);
}

// Visitor that appends the event's fields to `out` and returns the kind, which the caller puts in
// front of them.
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
    // An absent score leaves the key out altogether. The comma is written by hand because the
    // progression fields always come before it, and the number goes unquoted.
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
  // Division truncates toward zero, so times before 1970 need a borrow: -1 ms gives 0 s and -1 ms,
  // which becomes -1 s and 999 ms, printed as 23:59:59.999.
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

std::int64_t NowMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

std::string AnalyticsJsonLine(const AnalyticsEvent& event, std::int64_t unixMilliseconds) {
  std::string fields = "{";
  // The visit must run before the brace is closed, since it fills `fields` while it yields the
  // kind.
  const char* kind = std::visit(FieldWriter{fields}, event);
  fields.push_back('}');
  std::string line = "{\"kind\":";
  AppendJsonString(line, kind);
  line += ",\"fields\":" + fields + ",\"time\":";
  AppendJsonString(line, UtcTimestamp(unixMilliseconds));
  line.push_back('}');
  return line;
}

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path folder)
    : JsonLinesAnalytics(folder, folder / kPreferencesFileName) {}

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path folder,
                                       std::filesystem::path preferencesFile)
    : path_(folder / kFileName),
      previousPath_(folder / kPreviousFileName),
      heldPath_(folder / kHeldFileName),
      preferencesPath_(std::move(preferencesFile)) {
  FinishHeldLines();
}

void JsonLinesAnalytics::Initialize() { Open(); }

// One flag covers every kind of failure and is never reset, so after the first warning later ones
// stay silent, whatever their cause.
void JsonLinesAnalytics::WarnOnce(const std::string& text) {
  if (failureLogged_) return;
  failureLogged_ = true;
  LogWarning("analytics: " + text + "; events are dropped");
}

// Does nothing when the log is already open. A failure leaves `file_` null, so the next event
// tries again; the folder descriptor is kept for reopening after a move.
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
    // The descriptor is released only once the stream has taken it over, so at each moment exactly
    // one of them closes it.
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

// Needs an open log. With 8388600 bytes in the file, a line of 8 still fits and one of 9 moves the
// file. After false the log is closed, so callers must not write.
bool JsonLinesAnalytics::MakeRoom(std::size_t lineBytes) {
  // A line longer than the whole bound still goes into a file of its own.
  if (fileBytes_ == 0 || fileBytes_ + lineBytes <= kMaxFileBytes) return true;
  // Closing first also makes the Open below create a fresh file instead of returning early with
  // the moved one.
  file_.reset();
  // A rename moves a link itself, never what it points at.
  if (::renameat(folder_.get(), kFileName, folder_.get(), kPreviousFileName) != 0) {
    WarnOnce("cannot move the full " + path_.string() + " to " + previousPath_.string() + ": " +
             std::error_code(errno, std::generic_category()).message());
    return false;
  }
  return Open();
}

void JsonLinesAnalytics::WriteLines(const std::string& lines) {
  const bool written = std::fwrite(lines.data(), 1, lines.size(), file_.get()) == lines.size() &&
                       std::fflush(file_.get()) == 0;
  // Counted even when the write failed, as part of the lines may have reached the file.
  fileBytes_ += lines.size();
  if (!written) WarnOnce("cannot write " + path_.string());
}

void JsonLinesAnalytics::Send(const AnalyticsEvent& event) {
  if (!Open()) return;
  const std::string line = AnalyticsJsonLine(event, NowMilliseconds()) + "\n";
  if (!MakeRoom(line.size())) return;
  WriteLines(line);
}

// Any early return leaves `prepared_` false, which makes CommitHeld send the events one by one
// instead. All lines share one time and are given room as a single block, so they never straddle
// two files.
void JsonLinesAnalytics::PrepareHeld(const std::vector<AnalyticsEvent>& events,
                                     std::string_view savedBytes) {
  heldLines_.clear();
  prepared_ = false;
  if (!Open()) return;
  const std::int64_t now = NowMilliseconds();
  for (const AnalyticsEvent& event : events) heldLines_ += AnalyticsJsonLine(event, now) + "\n";
  // Room first: the size kept with the lines is where they will start.
  if (!MakeRoom(heldLines_.size())) return;
  // With 120 bytes in the log and "abc" as the saved bytes, this is "120\n3\nabc" followed by the
  // lines. The length lets the saved bytes contain line breaks themselves.
  const std::string journal = std::to_string(fileBytes_) + "\n" +
                              std::to_string(savedBytes.size()) + "\n" + std::string(savedBytes) +
                              heldLines_;
  const FileWriteResult held = WriteFileAtomically(heldPath_, journal);
  // Without it the lines are still written after the save; only a kill in between loses them.
  if (!held.ok) WarnOnce("cannot hold the events of a save: " + held.error);
  prepared_ = true;
}

// After a successful PrepareHeld the prepared text is written and `events` is not looked at. No
// Send belongs in between, because the journal records the log's size as the place where these
// lines start.
void JsonLinesAnalytics::CommitHeld(const std::vector<AnalyticsEvent>& events) {
  if (!prepared_) {
    for (const AnalyticsEvent& event : events) Send(event);
    return;
  }
  WriteLines(heldLines_);
  // The journal goes only after the lines are written; removed earlier, a kill in between would
  // lose them.
  AbandonHeld();
}

void JsonLinesAnalytics::AbandonHeld() {
  heldLines_.clear();
  prepared_ = false;
  std::error_code ignored;
  std::filesystem::remove(heldPath_, ignored);
}

void JsonLinesAnalytics::FinishHeldLines() {
  std::error_code absent;
  if (!std::filesystem::exists(heldPath_.parent_path(), absent)) return;
  RemoveStaleTemporaryFiles(heldPath_);
  if (!std::filesystem::exists(heldPath_, absent)) return;
  const FileReadResult held = ReadWholeFile(heldPath_, 2 * kMaxFileBytes);
  if (held.status != FileReadResult::Status::Read) {
    LogWarning("analytics: cannot read " + heldPath_.string() + ": " + held.error +
               "; left as it is");
    return;
  }
  // "<log bytes>\n<saved length>\n<saved bytes><lines>"
  const std::string& bytes = held.bytes;
  std::uintmax_t logBytes = 0;
  std::size_t savedLength = 0;
  const std::size_t first = bytes.find('\n');
  const std::size_t second = first == std::string::npos ? first : bytes.find('\n', first + 1);
  // For "120\n3\nabc" plus lines, `second` is 5, the saved bytes start at 6 and the lines at 9.
  // The length is checked against what remains, so a cut-off journal counts as damaged.
  bool parsed = second != std::string::npos &&
                std::sscanf(bytes.c_str(), "%ju\n%zu\n", &logBytes, &savedLength) == 2 &&
                savedLength <= bytes.size() - second - 1;
  if (!parsed) {
    LogWarning("analytics: " + heldPath_.string() + " is damaged; its events are dropped");
  } else {
    const std::string_view saved = std::string_view(bytes).substr(second + 1, savedLength);
    const FileReadResult preferences = ReadWholeFile(preferencesPath_, 2 * kMaxFileBytes);
    // The save counts as landed only if the preferences match byte for byte; a file that cannot be
    // read counts as not landed, and the lines are dropped.
    const bool landed =
        preferences.status == FileReadResult::Status::Read && preferences.bytes == saved;
    // Lines of a save that landed: whatever of them reached the log before the kill goes, and
    // all of them are written again.
    if (landed && Open()) {
      // If the log held 120 bytes at the journal and 150 now, the last 30 are cut so no line
      // appears twice. The file is open for appending, so the rewrite starts at the new end.
      if (fileBytes_ > logBytes &&
          ::ftruncate(::fileno(file_.get()), static_cast<off_t>(logBytes)) == 0) {
        fileBytes_ = logBytes;
      }
      WriteLines(bytes.substr(second + 1 + savedLength));
    }
  }
  std::error_code ignored;
  // Damaged, dropped and finished journals all go, so the next start does not replay them.
  std::filesystem::remove(heldPath_, ignored);
}

}  // namespace vantrel
