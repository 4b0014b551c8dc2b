#include "platform/files/atomic_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/services/temp_data_dir.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public ::testing::Test {
 protected:
  static std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  std::size_t EntriesInFolder() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
  }

  testing::TempDataDir temp_;
  const fs::path dir_ = temp_.path();
};

TEST_F(AtomicFileTest, WritesAndReplacesTheWholeFile) {
  const fs::path file = dir_ / "data.bin";
  const std::string first("first\0with a nul", 16);
  ASSERT_TRUE(WriteFileAtomically(file, first).ok);
  EXPECT_EQ(Read(file), first);

  const FileWriteResult second = WriteFileAtomically(file, "2");
  ASSERT_TRUE(second.ok) << second.error;
  EXPECT_EQ(Read(file), "2");
  EXPECT_EQ(EntriesInFolder(), 1u);  // no temporary file stays behind
}

TEST_F(AtomicFileTest, FailedRenameLeavesWhatWasThereAndNoTemporaryFile) {
  // A folder that is not empty cannot be replaced by a file, not even by root.
  const fs::path target = dir_ / "data.bin";
  fs::create_directories(target / "inside");

  const FileWriteResult result = WriteFileAtomically(target, "new");
  EXPECT_FALSE(result.ok);
  EXPECT_NE(result.error.find("cannot rename"), std::string::npos) << result.error;
  EXPECT_TRUE(fs::is_directory(target / "inside"));
  EXPECT_EQ(EntriesInFolder(), 1u);
}

TEST_F(AtomicFileTest, MissingFolderIsAnError) {
  const FileWriteResult result = WriteFileAtomically(dir_ / "absent" / "data.bin", "x");
  EXPECT_FALSE(result.ok);
  EXPECT_FALSE(result.error.empty());
}

}  // namespace
}  // namespace vantrel
