#include "platform/files/whole_file_read.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/services/temp_data_dir.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using Status = FileReadResult::Status;

class WholeFileReadTest : public ::testing::Test {
 protected:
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

TEST_F(WholeFileReadTest, EndlessDeviceStopsPastTheLimit) {
  EXPECT_EQ(ReadWholeFile("/dev/zero", 1000).status, Status::TooLarge);
}

TEST_F(WholeFileReadTest, MissingFileAndFolderAreToldApart) {
  EXPECT_EQ(ReadWholeFile(dir_ / "absent", 10).status, Status::Missing);
  const FileReadResult folder = ReadWholeFile(dir_, 10);
  EXPECT_EQ(folder.status, Status::Failed);
  EXPECT_FALSE(folder.error.empty());
}

}  // namespace
}  // namespace vantrel
