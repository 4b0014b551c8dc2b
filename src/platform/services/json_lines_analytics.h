#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/files/regular_file.h"
#include "platform/services/analytics_client.h"

namespace vantrel {

// Appends every event as one line of JSON to `analytics.jsonl` in the user data folder:
//   {"kind":"resource","fields":{"flow":"sink",...},"time":"2026-12-23T08:05:00.123Z"}
// Each line is written and flushed on its own, so a crash loses at most the event in flight.
// A line that would take the file past kMaxFileBytes first moves the file to
// `analytics.jsonl.1` (replacing the one before), so the two files never exceed twice that.
// A file that cannot be written is logged once; the game goes on without analytics. A symbolic
// link planted in the file's place is never followed: nothing is written through it.
//
// The events of a change to the saved data are held: before the save their lines go to
// `analytics.jsonl.held` with the bytes the save writes and the size of the log; after it they
// are appended and that file goes. A program killed between the two finishes them when it
// starts again, if the preferences file holds those bytes (the save landed), and drops them if
// not, so the log tells exactly what was saved.
class JsonLinesAnalytics final : public AnalyticsClient {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";
  static constexpr const char* kPreviousFileName = "analytics.jsonl.1";
  static constexpr const char* kHeldFileName = "analytics.jsonl.held";
  static constexpr std::uintmax_t kMaxFileBytes = 8 * 1024 * 1024;

  // Held events go with the saves of `preferencesFile` (by default the preferences file in
  // `folder`). Lines a kill left held are finished or dropped here, so make this before
  // anything saves.
  explicit JsonLinesAnalytics(std::filesystem::path folder);
  JsonLinesAnalytics(std::filesystem::path folder, std::filesystem::path preferencesFile);

  void Initialize() override;
  void Send(const AnalyticsEvent& event) override;
  void PrepareHeld(const std::vector<AnalyticsEvent>& events, std::string_view savedBytes) override;
  void CommitHeld(const std::vector<AnalyticsEvent>& events) override;
  void AbandonHeld() override;

  const std::filesystem::path& path() const { return path_; }
  const std::filesystem::path& previousPath() const { return previousPath_; }

 private:
  bool Open();
  // Makes room for `lineBytes` more: moves a file that could not take them aside.
  bool MakeRoom(std::size_t lineBytes);
  void WriteLines(const std::string& lines);
  void FinishHeldLines();
  void WarnOnce(const std::string& text);

  struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };

  std::filesystem::path path_;
  std::filesystem::path previousPath_;
  FileDescriptor folder_;  // the data folder, where both files are opened by name
  std::filesystem::path heldPath_;
  std::filesystem::path preferencesPath_;
  // The lines of the save under way, once they are held on disk (or could not be).
  std::string heldLines_;
  bool prepared_ = false;
  std::unique_ptr<std::FILE, FileCloser> file_;
  std::uintmax_t fileBytes_ = 0;  // what the open file holds
  bool failureLogged_ = false;
};

// The JSON line of one event at `unixMilliseconds` (UTC), without the line break.
std::string AnalyticsJsonLine(const AnalyticsEvent& event, std::int64_t unixMilliseconds);

}  // namespace vantrel
