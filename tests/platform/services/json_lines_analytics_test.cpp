/*
 * Covers the analytics log from the text of one line up to the files on disk. Events become JSON
 * lines with a UTC time and are appended to a current file, which replaces the previous one when
 * the next line would not fit. Where the path cannot be used, events are dropped with a single
 * warning, which the tests catch through the log sink. Events tied to a save are held in a
 * separate file until they are committed or abandoned, or until the next start settles them.
 */
#include "platform/services/json_lines_analytics.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/files/waiting_fifo.h"
#include "platform/log/log.h"
#include "platform/services/temp_data_dir.h"

namespace vantrel {
namespace {

// A file that is missing or cannot be opened gives an empty list, which the tests on held events
// use to show that nothing was written.
std::vector<std::string> ReadLines(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// 2026-12-23T08:05:00.123Z
constexpr std::int64_t kSampleTime = 1798013100123;

TEST(AnalyticsJsonLineTest, EachKindCarriesItsFields) {
  // The whole text is compared, so the order of the keys is fixed too. An amount of 15.0 is
  // written as 15, and a progression without a score leaves the key out instead of writing null.
  const std::pair<AnalyticsEvent, std::string> cases[] = {
      {DesignEvent{"Button:Store:Open"},
       R"({"kind":"design","fields":{"eventId":"Button:Store:Open"},"time":"2026-12-23T08:05:00.123Z"})"},
      {ProgressionEvent{ProgressionStatus::Fail, "Game", "TimeAttack", "Play", 1234},
       R"({"kind":"progression","fields":{"status":"fail","progression01":"Game","progression02":"TimeAttack","progression03":"Play","score":1234},"time":"2026-12-23T08:05:00.123Z"})"},
      {ProgressionEvent{ProgressionStatus::Start, "Game", "Tutorial", "Play", std::nullopt},
       R"({"kind":"progression","fields":{"status":"start","progression01":"Game","progression02":"Tutorial","progression03":"Play"},"time":"2026-12-23T08:05:00.123Z"})"},
      {ResourceEvent{ResourceFlow::Sink, "credits", 15.0f, "purchase", "powerup"},
       R"({"kind":"resource","fields":{"flow":"sink","currency":"credits","amount":15,"itemType":"purchase","itemId":"powerup"},"time":"2026-12-23T08:05:00.123Z"})"},
      {ErrorEvent{ErrorSeverity::Debug, "Saved game request failed on trying to save"},
       R"({"kind":"error","fields":{"severity":"debug","message":"Saved game request failed on trying to save"},"time":"2026-12-23T08:05:00.123Z"})"},
  };
  for (const auto& [event, line] : cases) EXPECT_EQ(AnalyticsJsonLine(event, kSampleTime), line);
}

// Inside the raw string a backslash followed by n is two characters, so the expected line holds
// the escape and no real line break, which would split one event over two lines. A time of 0 gives
// the start of the Unix epoch.
TEST(AnalyticsJsonLineTest, TextsAreEscaped) {
  const std::string line =
      AnalyticsJsonLine(ErrorEvent{ErrorSeverity::Warning, "a \"quoted\"\nline\\"}, 0);
  EXPECT_EQ(
      line,
      R"({"kind":"error","fields":{"severity":"warning","message":"a \"quoted\"\nline\\"},"time":"1970-01-01T00:00:00.000Z"})");
}

TEST(JsonLinesAnalyticsTest, AppendsOneLinePerEventAcrossRuns) {
  testing::TempDataDir dir;
  {
    JsonLinesAnalytics analytics(dir.path());
    analytics.Initialize();
    analytics.Send(DesignEvent{"Button:FPS:30"});
  }
  JsonLinesAnalytics analytics(dir.path());
  // This second object is never initialized: Send works without it and adds to what the earlier
  // run left.
  analytics.Send(ResourceEvent{ResourceFlow::Source, "credits", 5.0f, "reward", "game"});

  const auto lines = ReadLines(dir.path() / "analytics.jsonl");
  ASSERT_EQ(lines.size(), 2u);
  // rfind with position 0 tests for a prefix. The comparison stops at the time because that comes
  // from the real clock.
  EXPECT_EQ(lines[0].rfind(R"({"kind":"design","fields":{"eventId":"Button:FPS:30"},"time":")", 0),
            0u);
  EXPECT_EQ(lines[1].rfind(R"({"kind":"resource",)", 0), 0u);
}

TEST(JsonLinesAnalyticsTest, StampsTheTimeOfSending) {
  testing::TempDataDir dir;
  JsonLinesAnalytics analytics(dir.path());
  const auto before = std::chrono::system_clock::now();
  analytics.Send(DesignEvent{"x"});
  const auto after = std::chrono::system_clock::now();

  const auto lines = ReadLines(analytics.path());
  ASSERT_EQ(lines.size(), 1u);
  // Builds the same event with a time of the test's choosing, so two lines can differ in nothing
  // but the timestamp. Both bounds are cut to whole milliseconds, which is why the comparisons
  // below must allow equality.
  const auto asText = [](std::chrono::system_clock::time_point t) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch());
    return AnalyticsJsonLine(DesignEvent{"x"}, ms.count());
  };
  // Timestamps of this form sort as text in time order.
  EXPECT_LE(asText(before), lines[0]);
  EXPECT_GE(asText(after), lines[0]);
}

TEST(JsonLinesAnalyticsTest, TheFileIsPrivateToTheUser) {
  testing::TempDataDir dir;
  JsonLinesAnalytics analytics(dir.path());
  analytics.Send(DesignEvent{"a"});
  struct stat info {};
  ASSERT_EQ(::stat(analytics.path().c_str(), &info), 0);
  // The mask drops the file type bits and keeps the permissions; 0600 lets the owner read and
  // write and gives group and others nothing.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(JsonLinesAnalyticsTest, UnwritableFolderDropsEventsWithOneWarning) {
  testing::TempDataDir dir;
  // A regular file stands where the folder should be. Unlike a folder with its write permission
  // removed, this also stops a test run as root.
  const auto blocked = dir.path() / "file-not-folder";
  std::ofstream(blocked) << "x";
  std::vector<std::string> warnings;
  SetLogSink([&](LogLevel level, std::string_view text) {
    if (level == LogLevel::Warning) warnings.emplace_back(text);
  });
  JsonLinesAnalytics analytics(blocked);
  analytics.Initialize();
  analytics.Send(DesignEvent{"a"});
  analytics.Send(DesignEvent{"b"});
  // The sink refers to the local list of warnings, so it is taken out before that list goes away.
  ResetLogSink();
  EXPECT_EQ(warnings.size(), 1u);
}

// A file of exactly `bytes` bytes of earlier lines.
std::string Filler(std::uintmax_t bytes) {
  // Puts a line break at each hundredth byte and one at the very end, so that an event appended
  // afterwards starts on a line of its own. For 250 bytes this gives lines of 100, 100 and 50
  // bytes, breaks included.
  std::string text(bytes, 'f');
  for (std::size_t at = 99; at < text.size(); at += 100) text[at] = '\n';
  if (!text.empty()) text.back() = '\n';
  return text;
}

std::string ReadAll(const std::filesystem::path& path) {
  // Binary mode keeps the bytes as they are on disk, so that sizes and contents can be compared
  // exactly.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(JsonLinesAnalyticsTest, AFullFileBecomesThePreviousOneAndReplacesIt) {
  testing::TempDataDir dir;
  JsonLinesAnalytics analytics(dir.path());
  const DesignEvent event{"Button:FPS:60"};
  // Every timestamp has the same length, so every line of this event has too.
  const std::uintmax_t line = AnalyticsJsonLine(event, kSampleTime).size() + 1;
  // Leaves room for exactly one more line with its line break, so the first Send below reaches the
  // limit and the second would pass it.
  const std::string earlier = Filler(JsonLinesAnalytics::kMaxFileBytes - line);
  std::ofstream(analytics.path(), std::ios::binary) << earlier;
  std::ofstream(analytics.previousPath(), std::ios::binary) << "the file before\n";

  // The line that fills the file to the byte stays in it.
  analytics.Send(event);
  EXPECT_EQ(std::filesystem::file_size(analytics.path()), JsonLinesAnalytics::kMaxFileBytes);
  EXPECT_EQ(ReadAll(analytics.previousPath()), "the file before\n");

  // The next one would not fit: the full file replaces the previous one and a new file starts.
  const std::string full = ReadAll(analytics.path());
  analytics.Send(event);
  EXPECT_EQ(ReadAll(analytics.previousPath()), full);
  EXPECT_EQ(ReadAll(analytics.path()).size(), line);
  EXPECT_EQ(ReadLines(analytics.path()).size(), 1u);

  // Counts everything in the folder, so a third file left behind by the switch would be noticed as
  // well as one that is too large.
  std::size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    ++files;
    EXPECT_LE(entry.file_size(), JsonLinesAnalytics::kMaxFileBytes) << entry.path();
  }
  EXPECT_EQ(files, 2u);
}

TEST(JsonLinesAnalyticsTest, TheBoundHoldsAcrossRunsAndManyEvents) {
  testing::TempDataDir dir;
  const DesignEvent event{"Button:Sound:Mute"};
  const std::uintmax_t line = AnalyticsJsonLine(event, kSampleTime).size() + 1;
  // Whole lines that fit in one file; the division drops the remainder because a line is not split
  // between files.
  const std::uintmax_t perFile = JsonLinesAnalytics::kMaxFileBytes / line;
  std::uintmax_t sent = 0;
  // Two runs, the second well past two files' worth: only the newest events stay.
  for (const std::uintmax_t events : {perFile / 2, 2 * perFile + perFile / 3}) {
    JsonLinesAnalytics analytics(dir.path());
    for (std::uintmax_t i = 0; i < events; ++i) analytics.Send(event);
    sent += events;
  }
  const auto current = dir.path() / JsonLinesAnalytics::kFileName;
  const auto previous = dir.path() / JsonLinesAnalytics::kPreviousFileName;
  EXPECT_EQ(ReadLines(previous).size(), perFile);
  EXPECT_EQ(ReadLines(current).size(), sent % perFile);
  EXPECT_LE(std::filesystem::file_size(previous), JsonLinesAnalytics::kMaxFileBytes);
}

TEST(JsonLinesAnalyticsTest, FifoIsRefusedWithoutWaitingForAReader) {
  testing::TempDataDir dir;
  JsonLinesAnalytics analytics(dir.path());
  // Created after the analytics object, so it is Initialize and Send that meet it.
  const testing::WaitingFifo fifo(analytics.path());
  ASSERT_TRUE(fifo.made());
  std::vector<std::string> warnings;
  SetLogSink([&](LogLevel level, std::string_view text) {
    if (level == LogLevel::Warning) warnings.emplace_back(text);
  });
  // Opening a FIFO for writing normally blocks until someone opens it for reading, so the calls
  // are run through the helper, which tells whether they came to an end.
  const bool finished = fifo.Finishes([&] {
    analytics.Initialize();
    analytics.Send(DesignEvent{"a"});
  });
  ResetLogSink();
  EXPECT_TRUE(finished);
  // One warning for two calls: the refusal is reported once, not for each attempt.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find(analytics.path().string() + ": not a regular file (a FIFO)"),
            std::string::npos)
      << warnings[0];
  EXPECT_TRUE(std::filesystem::is_fifo(analytics.path()));
}

TEST(JsonLinesAnalyticsTest, AFullFileThatCannotBeMovedDropsEventsWithOneWarning) {
  testing::TempDataDir dir;
  JsonLinesAnalytics analytics(dir.path());
  std::ofstream(analytics.path(), std::ios::binary) << Filler(JsonLinesAnalytics::kMaxFileBytes);
  // A folder in the place of the previous file cannot be replaced by renaming a file onto it, and
  // having something inside keeps a plain remove from clearing the way.
  std::filesystem::create_directories(analytics.previousPath() / "in the way");
  std::vector<std::string> warnings;
  SetLogSink([&](LogLevel level, std::string_view text) {
    if (level == LogLevel::Warning) warnings.emplace_back(text);
  });
  analytics.Send(DesignEvent{"a"});
  analytics.Send(DesignEvent{"b"});
  ResetLogSink();
  EXPECT_EQ(warnings.size(), 1u);
  // The current file must not grow past its limit just because it could not be moved aside.
  EXPECT_EQ(std::filesystem::file_size(analytics.path()), JsonLinesAnalytics::kMaxFileBytes);
}

// A link planted in the file's place, to a file elsewhere or to a path not there yet, gains
// nothing and creates nothing: the events are dropped with one warning and the link stays.
TEST(JsonLinesAnalyticsTest, APlantedLinkIsNeverWrittenThrough) {
  for (const bool targetExists : {true, false}) {
    testing::TempDataDir dir;
    const auto data = dir.path() / "data";
    std::filesystem::create_directories(data);
    const auto elsewhere = dir.path() / "elsewhere.txt";
    if (targetExists) std::ofstream(elsewhere) << "kept\n";
    JsonLinesAnalytics analytics(data);
    // Planted after the object is made, so the check has to happen when the file is used, not just
    // at construction.
    std::filesystem::create_symlink(elsewhere, analytics.path());
    std::vector<std::string> warnings;
    SetLogSink([&](LogLevel level, std::string_view text) {
      if (level == LogLevel::Warning) warnings.emplace_back(text);
    });
    analytics.Initialize();
    analytics.Send(DesignEvent{"a"});
    analytics.Send(DesignEvent{"b"});
    ResetLogSink();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("symbolic link"), std::string::npos) << warnings[0];
    EXPECT_TRUE(std::filesystem::is_symlink(analytics.path()));
    // exists follows links, but here it is asked about the target itself: a missing target must
    // stay missing, as opening the link for appending could otherwise create it.
    EXPECT_EQ(std::filesystem::exists(elsewhere), targetExists);
    if (targetExists) {
      EXPECT_EQ(ReadAll(elsewhere), "kept\n");
    }
  }
}

// The events of a save, held across a kill at each step between the save and their lines.
struct HeldCase {
  const char* name;
  bool saveLanded;    // the preferences file holds what the save wrote
  bool someLinesOut;  // the first line reached the log before the kill
  // Does not count the line sent before the events were held, which is there in each case.
  std::size_t linesAfterRestart;
};

TEST(JsonLinesAnalyticsTest, HeldEventsAreFinishedAtTheNextStartExactlyWhenTheirSaveLanded) {
  const HeldCase cases[] = {
      {"killed before the save", false, false, 0},
      {"killed after the save", true, false, 2},
      {"killed while the lines were written", true, true, 2},
  };
  const std::vector<AnalyticsEvent> events = {DesignEvent{"first"}, DesignEvent{"second"}};
  for (const HeldCase& c : cases) {
    testing::TempDataDir dir;
    const auto preferences = dir.path() / "preferences.txt";
    std::ofstream(preferences) << "old values\n";
    std::string heldLine;
    {
      JsonLinesAnalytics analytics(dir.path());
      analytics.Send(DesignEvent{"before"});
      // The second argument is the text the save is going to write. At the restart, the held
      // events count as saved when preferences.txt holds that text: "old values" drops them, "new
      // values" writes them.
      analytics.PrepareHeld(events, "new values\n");
      ASSERT_TRUE(std::filesystem::exists(dir.path() / JsonLinesAnalytics::kHeldFileName))
          << c.name;
      // Opening without append empties the file first, so it ends up holding exactly the text
      // given to PrepareHeld.
      if (c.saveLanded) std::ofstream(preferences) << "new values\n";
      // The start of a line, cut off before its line break. The total must still come to three
      // lines, so this fragment may not remain as a line of its own.
      if (c.someLinesOut) std::ofstream(analytics.path(), std::ios::app) << "{\"kind\":\"design\"";
    }  // killed here: neither CommitHeld nor AbandonHeld
    // Making the object is enough to settle the held events, as neither Initialize nor Send is
    // called before the lines are read. The destructor of the first object did run, so it must not
    // settle them itself: writing them would add lines in the first case, dropping them would lose
    // lines in the second.
    JsonLinesAnalytics restarted(dir.path());
    const std::vector<std::string> lines = ReadLines(restarted.path());
    ASSERT_EQ(lines.size(), 1 + c.linesAfterRestart) << c.name;
    EXPECT_NE(lines[0].find("\"before\""), std::string::npos) << c.name;
    if (c.linesAfterRestart == 2) {
      EXPECT_NE(lines[1].find("\"first\""), std::string::npos) << c.name;
      EXPECT_NE(lines[2].find("\"second\""), std::string::npos) << c.name;
    }
    // Gone whether the events were written or dropped; if it stayed, a later start could settle
    // the same events again.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / JsonLinesAnalytics::kHeldFileName)) << c.name;
  }
}

TEST(JsonLinesAnalyticsTest, HeldEventsAreWrittenOnceCommittedAndNeverWhenAbandoned) {
  testing::TempDataDir dir;
  JsonLinesAnalytics analytics(dir.path());
  const std::vector<AnalyticsEvent> events = {DesignEvent{"kept"}};
  // Each prepared set is closed by one AbandonHeld or CommitHeld. The single line at the end
  // therefore belongs to the second round, and the abandoned round has left nothing behind.
  analytics.PrepareHeld(events, "a save that failed");
  analytics.AbandonHeld();
  EXPECT_TRUE(ReadLines(analytics.path()).empty());
  analytics.PrepareHeld(events, "a save that landed");
  EXPECT_TRUE(ReadLines(analytics.path()).empty()) << "written before the save";
  // Takes the events again, and only now do their lines appear in the log; the held file is
  // removed in the same call.
  analytics.CommitHeld(events);
  EXPECT_EQ(ReadLines(analytics.path()).size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / JsonLinesAnalytics::kHeldFileName));
  // A new start finds no held file, so the committed event is not written a second time.
  JsonLinesAnalytics restarted(dir.path());
  EXPECT_EQ(ReadLines(restarted.path()).size(), 1u) << "written again at the next start";
}

}  // namespace
}  // namespace vantrel
