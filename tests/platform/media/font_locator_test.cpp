/*
 * Checks how a font file is chosen for a family and a weight: a file under its fixed name in the
 * package folder wins when it holds the right face, and otherwise fontconfig's file is returned.
 * The tests first look up the installed regular and bold files through an empty temporary folder.
 * Those two paths then serve both as the source of the packaged copies and as the expected
 * fallback, so the tests need DejaVu Sans installed in both weights.
 */
#include "platform/media/font_locator.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "platform/services/temp_data_dir.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFamily = "DejaVu Sans";

// The installed files, as fontconfig finds them when the package folder holds nothing.
struct Installed {
  FontFile regular;
  FontFile bold;
};

// Gives nothing when either weight is missing, so the callers' ASSERT_TRUE stops a test before it
// reads a path that is not there.
std::optional<Installed> FindInstalled(const fs::path& emptyFolder) {
  const auto regular = FindFontFile(kFamily, false, emptyFolder);
  const auto bold = FindFontFile(kFamily, true, emptyFolder);
  if (!regular || !bold) return std::nullopt;
  return Installed{*regular, *bold};
}

TEST(FontLocator, AsksFontconfigWhenThePackageFolderHasNoFileAndRejectsSubstitutes) {
  testing::TempDataDir empty;
  const auto installed = FindInstalled(empty.path());
  ASSERT_TRUE(installed);
  EXPECT_EQ(installed->regular.family, kFamily);
  EXPECT_EQ(installed->bold.family, kFamily);
  // The family reads the same for both weights, so the differing paths are what shows that the
  // weight took part in the search.
  EXPECT_NE(installed->bold.path, installed->regular.path);
  EXPECT_TRUE(fs::is_regular_file(installed->regular.path));
  // Fontconfig offers its nearest match for an unknown family; the result must be empty instead of
  // that substitute.
  EXPECT_FALSE(FindFontFile("No Such Family Vantrel", false, empty.path()));
  // Missing altogether, the folder is no error either.
  EXPECT_TRUE(FindFontFile(kFamily, false, empty.path() / "no-such-folder"));
}

TEST(FontLocator, TakesThePackagedFileOfTheFamilyAndWeight) {
  testing::TempDataDir empty;
  const auto installed = FindInstalled(empty.path());
  ASSERT_TRUE(installed);
  testing::TempDataDir package;
  // The copies hold the same bytes as the installed files, so the path alone tells which of the
  // two was chosen.
  fs::copy_file(installed->regular.path, package.path() / "DejaVuSans.ttf");
  fs::copy_file(installed->bold.path, package.path() / "DejaVuSans-Bold.ttf");
  const auto regular = FindFontFile(kFamily, false, package.path());
  ASSERT_TRUE(regular);
  EXPECT_EQ(regular->path, (package.path() / "DejaVuSans.ttf").string());
  EXPECT_EQ(regular->family, kFamily);
  const auto bold = FindFontFile(kFamily, true, package.path());
  ASSERT_TRUE(bold);
  EXPECT_EQ(bold->path, (package.path() / "DejaVuSans-Bold.ttf").string());
}

TEST(FontLocator, AnythingButTheRightFaceUnderThePackagedNameFallsBackToFontconfig) {
  testing::TempDataDir empty;
  const auto installed = FindInstalled(empty.path());
  ASSERT_TRUE(installed);
  const auto serif = FindFontFile("DejaVu Serif", false, empty.path());
  struct Case {
    const char* what;
    bool bold;  // the weight asked for
    // Puts something at `file`, the packaged name of that weight; false when it cannot.
    std::function<bool(const fs::path& file)> place;
  };
  const Case cases[] = {
      {"the bold face under the regular name", false,
       [&](const fs::path& file) { return fs::copy_file(installed->bold.path, file); }},
      {"the regular face under the bold name", true,
       [&](const fs::path& file) { return fs::copy_file(installed->regular.path, file); }},
      {"another family", false,
       [&](const fs::path& file) { return serif && fs::copy_file(serif->path, file); }},
      {"no font at all", false,
       [](const fs::path& file) {
         // The temporary stream closes at the end of the statement, so the text is on disk before
         // the search starts.
         std::ofstream(file) << "not a font";
         return true;
       }},
      {"an empty file", true,
       [](const fs::path& file) {
         // Braces create and close a temporary stream; with parentheses the line would declare a
         // variable named file.
         std::ofstream{file};
         return true;
       }},
      {"a folder", false, [](const fs::path& file) { return fs::create_directory(file); }},
      {"a FIFO, which must not block", false,
       [](const fs::path& file) { return mkfifo(file.c_str(), 0600) == 0; }},
  };
  for (const Case& c : cases) {
    // A folder for each case keeps one case's entry from standing in the way of the next.
    testing::TempDataDir package;
    const fs::path file = package.path() / (c.bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
    if (!c.place(file)) {
      ADD_FAILURE() << "could not set up " << c.what;
      continue;
    }
    // Opening a FIFO for reading waits for a writer, and none comes here, so a plain open would
    // hang the test in this call.
    const auto found = FindFontFile(kFamily, c.bold, package.path());
    ASSERT_TRUE(found) << c.what;
    EXPECT_EQ(found->path, c.bold ? installed->bold.path : installed->regular.path) << c.what;
    EXPECT_EQ(found->family, kFamily) << c.what;
  }
}

}  // namespace
}  // namespace vantrel
