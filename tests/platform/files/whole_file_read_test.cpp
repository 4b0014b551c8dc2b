/*
 * Checks reading a file whole under a size limit and the status given for each way it can fail:
 * too large, not a regular file, or missing. A failed read carries an error text, and refused
 * content is not handed out in part. The FIFO case runs on a thread of the helper, so that a read
 * that waits fails the test instead of hanging it.
 */
#include "platform/files/whole_file_read.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/files/waiting_fifo.h"
#include "platform/services/temp_data_dir.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using Status = FileReadResult::Status;

class WholeFileReadTest : public ::testing::Test {
 protected:
  // Opening the stream truncates an existing file, so cases can reuse one name without leftovers
  // from the one before.
  fs::path Write(const std::string& name, const std::string& bytes) {
    const fs::path file = dir_ / name;
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  }

  testing::TempDataDir temp_;
  const fs::path dir_ = temp_.path();
};

TEST_F(WholeFileReadTest, ReadsUpToTheLimitAndNoFurther) {
  struct Case {
    std::string bytes;
    std::size_t limit;
    Status status;
  };
  // The limit is inclusive: four bytes pass a limit of 4 and five do not. An empty file is a
  // successful read, and a nul counts as a byte like the rest.
  const Case cases[] = {
      {"", 4, Status::Read},
      {std::string("ab\0d", 4), 4, Status::Read},
      {"abcde", 4, Status::TooLarge},
  };
  for (const Case& c : cases) {
    const FileReadResult read = ReadWholeFile(Write("file", c.bytes), c.limit);
    EXPECT_EQ(read.status, c.status) << c.bytes;
    if (c.status == Status::Read) {
      EXPECT_EQ(read.bytes, c.bytes);
    } else {
      EXPECT_TRUE(read.bytes.empty());
      EXPECT_FALSE(read.error.empty());
    }
  }
}

TEST_F(WholeFileReadTest, WhatIsNoRegularFileIsRefusedUnread) {
  struct Case {
    fs::path path;
    std::string kind;
  };
  // The device never runs out of bytes, so the file's kind must decide before its length can.
  const Case cases[] = {
      {dir_, "a folder"},
      {"/dev/zero", "a character device"},
  };
  for (const Case& c : cases) {
    const FileReadResult read = ReadWholeFile(c.path, 1000);
    EXPECT_EQ(read.status, Status::NotRegular) << c.path;
    EXPECT_EQ(read.error, "not a regular file (" + c.kind + ")");
    EXPECT_TRUE(read.bytes.empty());
  }
}

TEST_F(WholeFileReadTest, FifoWithoutAWriterIsRefusedWithoutWaiting) {
  const testing::WaitingFifo fifo(dir_ / "fifo");
  ASSERT_TRUE(fifo.made());
  FileReadResult read;
  // The lambda writes `read` on another thread. Finishes joins that thread before returning, so
  // the checks below see the finished result.
  EXPECT_TRUE(fifo.Finishes([&] { read = ReadWholeFile(fifo.path(), 1000); }));
  EXPECT_EQ(read.status, Status::NotRegular);
  EXPECT_EQ(read.error, "not a regular file (a FIFO)");
}

TEST_F(WholeFileReadTest, MissingFileIsToldApart) {
  const FileReadResult read = ReadWholeFile(dir_ / "absent", 10);
  EXPECT_EQ(read.status, Status::Missing);
  EXPECT_FALSE(read.error.empty());
}

}  // namespace
}  // namespace vantrel
