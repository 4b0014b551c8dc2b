/*
 * Tests how the data folder is chosen and created. The first tests call ResolveDataDir with
 * made-up paths and check only the answer, and one reads the lookup from the process environment.
 * The tests on disk run PrepareDataDir inside a temporary folder and check the folders it makes,
 * their permissions and its errors.
 */
#include "app/data_dir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "platform/services/temp_data_dir.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

TEST(DataDir, EachSourceWinsOverTheWeakerOnes) {
  // The lookup lists its sources from strongest to weakest. The first two are used as they stand,
  // while the XDG folder gets "vantrel" appended and the home folder ".local/share/vantrel". The
  // last row shows that an empty string counts as not set.
  const struct {
    DataDirLookup lookup;
    fs::path expected;
  } cases[] = {
      {{fs::path("/cli"), "/env", "/xdg", "/home/u"}, "/cli"},
      {{std::nullopt, "/env", "/xdg", "/home/u"}, "/env"},
      {{std::nullopt, std::nullopt, "/xdg", "/home/u"}, "/xdg/vantrel"},
      {{std::nullopt, std::nullopt, std::nullopt, "/home/u"}, "/home/u/.local/share/vantrel"},
      // A relative XDG_DATA_HOME is not valid and is passed over.
      {{std::nullopt, std::nullopt, "relative/xdg", "/home/u"}, "/home/u/.local/share/vantrel"},
      {{std::nullopt, "", "", "/home/u"}, "/home/u/.local/share/vantrel"},
  };
  for (const auto& c : cases) {
    const DataDirResult result = ResolveDataDir(c.lookup);
    ASSERT_TRUE(result.path) << result.error;
    EXPECT_EQ(*result.path, c.expected);
  }
}

TEST(DataDir, WithoutAnySourceItIsAnError) {
  const DataDirResult result = ResolveDataDir({});
  EXPECT_FALSE(result.path);
  // The error must name the option with which the user can set the folder.
  EXPECT_NE(result.error.find("--data-dir"), std::string::npos);
}

TEST(DataDir, ProcessLookupReadsTheEnvironment) {
  ::setenv("VANTREL_DATA_DIR", "/from/env", 1);
  ::setenv("XDG_DATA_HOME", "/xdg/home", 1);
  // The variables are removed before the checks, so a failing check cannot leave them set for
  // later tests.
  const DataDirLookup lookup = DataDirLookupForProcess(fs::path("/from/cli"));
  ::unsetenv("VANTREL_DATA_DIR");
  ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(lookup.commandLineDir, fs::path("/from/cli"));
  EXPECT_EQ(lookup.vantrelDataDir, "/from/env");
  EXPECT_EQ(lookup.xdgDataHome, "/xdg/home");
}

class DataDirOnDisk : public ::testing::Test {
 protected:
  testing::TempDataDir temp_;
  // Declared after temp_ because members are initialised in the order of their declaration.
  const fs::path dir_ = temp_.path();
};

TEST_F(DataDirOnDisk, CreatedOnDemandPrivateToTheUser) {
  DataDirLookup lookup;
  lookup.xdgDataHome = (dir_ / "xdg").string();
  const DataDirResult result = PrepareDataDir(lookup);
  ASSERT_TRUE(result.path) << result.error;
  EXPECT_EQ(*result.path, dir_ / "xdg" / "vantrel");
  EXPECT_TRUE(fs::is_directory(*result.path));
  // The mask keeps the nine permission bits, which must be exactly 0700.
  EXPECT_EQ(fs::status(*result.path).permissions() & fs::perms::all, fs::perms::owner_all);
  // A second start finds it and changes nothing.
  EXPECT_TRUE(PrepareDataDir(lookup).path);
}

// Under any umask, no folder made on the way to the data folder lets others look in.
TEST_F(DataDirOnDisk, EveryFolderMadeOnTheWayIsPrivate) {
  // A umask of 0 takes no permission away and 022 leaves reading to others, so the code itself
  // must restrict the folders. 0277 takes write permission from the owner too: a folder made with
  // 0777 would end as 0500 and could not take the next folder inside it.
  for (const mode_t mask : {mode_t{0}, mode_t{022}, mode_t{0277}}) {
    // The number is written in decimal, so 022 gives "mask-18"; each umask starts from a folder
    // that does not exist yet.
    const fs::path top = dir_ / ("mask-" + std::to_string(mask));
    DataDirLookup lookup;
    lookup.commandLineDir = top / "a" / "b" / "vantrel";
    // The umask belongs to the whole process, so it is put back right after the call, before an
    // assertion can leave the test.
    const mode_t previous = ::umask(mask);
    const DataDirResult result = PrepareDataDir(lookup);
    ::umask(previous);
    ASSERT_TRUE(result.path) << result.error;
    for (const fs::path& folder : {top, top / "a", top / "a" / "b", top / "a" / "b" / "vantrel"}) {
      EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all)
          << folder << " under umask " << mask;
    }
  }
}

TEST_F(DataDirOnDisk, AFileInTheWayIsAnError) {
  // A regular file stands where the folder should be; it must be reported by name and not
  // replaced.
  std::ofstream(dir_ / "taken") << "x";
  DataDirLookup lookup;
  lookup.commandLineDir = dir_ / "taken";
  const DataDirResult result = PrepareDataDir(lookup);
  EXPECT_FALSE(result.path);
  EXPECT_NE(result.error.find("taken"), std::string::npos);
}

}  // namespace
}  // namespace vantrel
