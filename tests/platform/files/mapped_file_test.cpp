/*
 * Maps files into memory and compares the bytes seen with those written, then checks that paths
 * with nothing to map are refused with an error naming the path.
 */
#include "platform/files/mapped_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/services/temp_data_dir.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

TEST(MappedFile, ShowsTheWholeFileAsItsBytes) {
  testing::TempDataDir temp;
  const fs::path file = temp.path() / "font.bin";
  // Fifteen bytes including the nul, which must not end the view early.
  const std::string content("glyphs\0and more", 15);
  // The unnamed stream closes at the end of this statement, so the content is in the file before
  // it is mapped.
  std::ofstream(file, std::ios::binary) << content;
  const MappedFile::Result mapped = MappedFile::Open(file);
  ASSERT_TRUE(mapped.file) << mapped.error;
  const auto bytes = mapped.file->bytes();
  ASSERT_EQ(bytes.size(), content.size());
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()), content);
}

TEST(MappedFile, RefusesWhatIsMissingEmptyOrNoFile) {
  testing::TempDataDir temp;
  std::ofstream(temp.path() / "empty", std::ios::binary).flush();
  // A path without a file, a file of zero bytes and a folder are all refused.
  for (const fs::path& path : {temp.path() / "missing", temp.path() / "empty", temp.path()}) {
    const MappedFile::Result mapped = MappedFile::Open(path);
    EXPECT_FALSE(mapped.file) << path;
    EXPECT_NE(mapped.error.find(path.string()), std::string::npos) << mapped.error;
  }
}

}  // namespace
}  // namespace vantrel
