#include "app/script_lines.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "temp_data_dir.h"

namespace vantrel {
namespace {

using Status = ScriptLines::Status;

TEST(ScriptLines, GivesAFileLineByLineAndALastLineWithoutBreak) {
  testing::TempDataDir dir;
  const auto path = dir.path() / "moves.txt";
  // The text has a CR LF, an empty line and an unterminated last line. The reader removes only the
  // line feed, so the carriage return stays for the command parser to drop.
  std::ofstream(path) << "wait 1\r\n\ndump\nquit";
  ScriptLines::OpenResult opened = ScriptLines::Open(path);
  ASSERT_TRUE(opened.lines) << opened.error;
  std::string line;
  for (const char* expected : {"wait 1\r", "", "dump", "quit"}) {
    ASSERT_EQ(opened.lines->Next(true, line), Status::Line);
    EXPECT_EQ(line, expected);
  }
  EXPECT_EQ(opened.lines->Next(true, line), Status::End);
  // End is lasting: asking again gives it again, with or without waiting.
  EXPECT_EQ(opened.lines->Next(false, line), Status::End);
}

TEST(ScriptLines, RefusesWhatCannotBeRead) {
  testing::TempDataDir dir;
  const ScriptLines::OpenResult missing = ScriptLines::Open(dir.path() / "none.txt");
  EXPECT_FALSE(missing.lines);
  EXPECT_NE(missing.error.find("none.txt"), std::string::npos) << missing.error;
  const ScriptLines::OpenResult folder = ScriptLines::Open(dir.path());
  EXPECT_FALSE(folder.lines);
  EXPECT_NE(folder.error.find("is a folder"), std::string::npos) << folder.error;
}

// A pipe, as standard input is when a check writes the commands: each whole line is given
// as it arrives; without waiting, a line still being written is not yet one.
TEST(ScriptLines, TakesEachLineOfAPipeAsItArrives) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  ScriptLines lines(ends[0]);
  const auto write = [&](const std::string& text) {
    ASSERT_EQ(::write(ends[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
  };
  std::string line;
  EXPECT_EQ(lines.Next(false, line), Status::NotYet);
  write("du");
  EXPECT_EQ(lines.Next(false, line), Status::NotYet);
  // One write finishes a line and begins the next, so the reader must give dump and keep wait
  // until the rest arrives.
  write("mp\nwait");
  ASSERT_EQ(lines.Next(false, line), Status::Line);
  EXPECT_EQ(line, "dump");
  EXPECT_EQ(lines.Next(false, line), Status::NotYet);
  write(" 2\n");
  // Waiting cannot block here, because the rest of the line is already in the pipe.
  ASSERT_EQ(lines.Next(true, line), Status::Line);
  EXPECT_EQ(line, "wait 2");
  ::close(ends[1]);
  EXPECT_EQ(lines.Next(false, line), Status::End);
}

// A line of the longest kind is given; a longer one ends the reading, wherever it comes in the
// reads, and so does an endless one.
TEST(ScriptLines, RefusesALineLongerThanTheLimit) {
  testing::TempDataDir dir;
  const std::string longest(ScriptLines::kMaxLineBytes, 'a');
  const auto path = dir.path() / "long.txt";
  std::ofstream(path) << "dump\n" << longest << "\n" << longest << "b\ndump\n";
  ScriptLines::OpenResult opened = ScriptLines::Open(path);
  ASSERT_TRUE(opened.lines) << opened.error;
  std::string line;
  ASSERT_EQ(opened.lines->Next(true, line), Status::Line);
  EXPECT_EQ(line, "dump");
  ASSERT_EQ(opened.lines->Next(true, line), Status::Line);
  EXPECT_EQ(line, longest);
  EXPECT_EQ(opened.lines->Next(true, line), Status::TooLong);

  for (const std::string& text : {longest + "b", longest + "bcd"}) {
    std::ofstream(path, std::ios::trunc) << text;  // the last line, without a break
    opened = ScriptLines::Open(path);
    ASSERT_TRUE(opened.lines) << opened.error;
    EXPECT_EQ(opened.lines->Next(true, line), Status::TooLong);
  }
  opened = ScriptLines::Open("/dev/zero");
  ASSERT_TRUE(opened.lines) << opened.error;
  EXPECT_EQ(opened.lines->Next(true, line), Status::TooLong);
}

}  // namespace
}  // namespace vantrel
