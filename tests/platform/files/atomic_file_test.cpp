/*
 * Exercises writing a file as a whole and clearing away temporary files left by earlier writers,
 * on a real temporary folder. Contents are read back byte for byte, and the number of folder
 * entries shows whether a write left anything beside its target. Failures are expected as results
 * with an error text, with the earlier state untouched.
 */
#include "platform/files/atomic_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/services/temp_data_dir.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public ::testing::Test {
 protected:
  // Binary mode keeps the bytes as they are. A file that cannot be opened reads as an empty
  // string, so comparing with non-empty content also proves that the file exists.
  static std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // Counts direct entries only: a folder with something inside it is one entry.
  std::size_t EntriesInFolder() const {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
  }

  testing::TempDataDir temp_;
  // Initialised from `temp_`, so it has to stay declared after it.
  const fs::path dir_ = temp_.path();
};

TEST_F(AtomicFileTest, WritesAndReplacesTheWholeFile) {
  const fs::path file = dir_ / "data.bin";
  // The explicit length of 16 keeps the nul and the ten characters after it; without it the string
  // would end after "first".
  const std::string first("first\0with a nul", 16);
  ASSERT_TRUE(WriteFileAtomically(file, first).ok);
  EXPECT_EQ(Read(file), first);

  const FileWriteResult second = WriteFileAtomically(file, "2");
  ASSERT_TRUE(second.ok) << second.error;
  // Shorter than the first content, so any remainder of the old file would show.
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
  // The one entry is the target folder itself, so the temporary file is gone.
  EXPECT_EQ(EntriesInFolder(), 1u);
}

// What a writer killed mid-save leaves: its temporary files, and nothing else is touched.
TEST_F(AtomicFileTest, StaleTemporaryFilesOfOneFileAreRemoved) {
  const fs::path file = dir_ / "data.bin";
  // Exactly six characters follow ".tmp-" in these names. The kept ones have five, eight or none
  // there, belong to another file, or lack the marker.
  const std::vector<std::string> stale = {"data.bin.tmp-a1B2c3", "data.bin.tmp-XXXXXX"};
  const std::vector<std::string> kept = {"data.bin",
                                         "data.bin.tmp-short",
                                         "data.bin.tmp-toolong1",
                                         "other.bin.tmp-a1B2c3",
                                         "data.bin.damaged-20261224T081500Z",
                                         "data.bin.tmp-"};
  for (const auto& name : stale) std::ofstream(dir_ / name) << "half a save";
  for (const auto& name : kept) std::ofstream(dir_ / name) << "keep";
  // A folder of that name is not a temporary file of ours.
  fs::create_directory(dir_ / "data.bin.tmp-folder");

  EXPECT_EQ(RemoveStaleTemporaryFiles(file), stale.size());
  for (const auto& name : stale) EXPECT_FALSE(fs::exists(dir_ / name)) << name;
  for (const auto& name : kept) EXPECT_EQ(Read(dir_ / name), "keep") << name;
  EXPECT_TRUE(fs::is_directory(dir_ / "data.bin.tmp-folder"));
  // A folder that does not exist means nothing to remove, not a failure.
  EXPECT_EQ(RemoveStaleTemporaryFiles(dir_ / "absent" / "data.bin"), 0u);
}

TEST_F(AtomicFileTest, MissingFolderIsAnError) {
  const FileWriteResult result = WriteFileAtomically(dir_ / "absent" / "data.bin", "x");
  EXPECT_FALSE(result.ok);
  EXPECT_FALSE(result.error.empty());
}

}  // namespace
}  // namespace vantrel
