/*
 * Checks moving one named file between two folders, within a file system and across two. The
 * outcome is Moved, Kept when the old file has to stay, or NoFile when there is nothing to move.
 * Most cases then read both folders back, since a move must leave either a whole file at the new
 * place or the old one untouched. The tests across file systems need a second one and are skipped
 * without it.
 */
#include "platform/files/folder_move.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/services/temp_data_dir.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;
using Outcome = FolderMoveResult::Outcome;

// A file that cannot be opened reads as an empty string, so a comparison with expected text fails
// instead of throwing.
std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void Write(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

// A folder on another file system than the temporary folder (/dev/shm is memory), so that a
// move has to copy; none where there is no such file system.
class OtherFileSystemDir {
 public:
  // The path stays empty when either stat fails, both folders are on one device, or no folder can
  // be made; tests take an empty path as the sign to skip.
  OtherFileSystemDir() {
    struct stat shm {};
    struct stat tmp {};
    if (::stat("/dev/shm", &shm) != 0 || ::stat(fs::temp_directory_path().c_str(), &tmp) != 0 ||
        shm.st_dev == tmp.st_dev) {
      return;
    }
    std::string pattern = "/dev/shm/vantrel-test-XXXXXX";
    // mkdtemp replaces the X's in the buffer itself, so after success the pattern holds the real
    // folder name.
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~OtherFileSystemDir() {
    // The overload taking an error code keeps a failed cleanup from throwing out of the
    // destructor.
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

class FolderMoveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directory(from_);
    fs::create_directory(to_);
  }
  // Must come before from_ and to_, whose initialisers use its path; members are initialised in
  // order of declaration.
  testing::TempDataDir temp_;
  const fs::path from_ = temp_.path() / "from";
  const fs::path to_ = temp_.path() / "to";
};

TEST_F(FolderMoveTest, AFileMovesWholeAndNothingThereIsNothingToDo) {
  Write(from_ / "log", "one\ntwo\n");
  const FolderMoveResult moved = MoveFileBetweenFolders(from_, to_, "log");
  EXPECT_EQ(moved.outcome, Outcome::Moved) << moved.error;
  EXPECT_FALSE(fs::exists(from_ / "log"));
  EXPECT_EQ(Read(to_ / "log"), "one\ntwo\n");
  EXPECT_EQ(MoveFileBetweenFolders(from_, to_, "log").outcome, Outcome::NoFile);
  EXPECT_EQ(MoveFileBetweenFolders(temp_.path() / "none", to_, "log").outcome, Outcome::NoFile);
}

TEST_F(FolderMoveTest, NothingIsReplacedAndNoLinkIsFollowed) {
  Write(from_ / "log", "old");
  Write(to_ / "log", "new");
  const FolderMoveResult taken = MoveFileBetweenFolders(from_, to_, "log");
  EXPECT_EQ(taken.outcome, Outcome::Kept);
  EXPECT_NE(taken.error.find("already there"), std::string::npos) << taken.error;
  EXPECT_EQ(Read(from_ / "log"), "old");
  EXPECT_EQ(Read(to_ / "log"), "new");

  // A link at the old place stays a link, and what it points at stays where it is.
  Write(temp_.path() / "elsewhere", "theirs");
  fs::create_symlink(temp_.path() / "elsewhere", from_ / "linked");
  EXPECT_EQ(MoveFileBetweenFolders(from_, to_, "linked").outcome, Outcome::Kept);
  EXPECT_TRUE(fs::is_symlink(from_ / "linked"));
  // symlink_status looks at the entry itself; a plain exists on the path would follow a link and
  // miss a dangling one.
  EXPECT_FALSE(fs::exists(fs::symlink_status(to_ / "linked")));
  // A link planted at the new place is not written through.
  Write(from_ / "planted", "mine");
  // The target does not exist, so a write that followed the link would create it and be noticed
  // below.
  fs::create_symlink(temp_.path() / "target-of-link", to_ / "planted");
  EXPECT_EQ(MoveFileBetweenFolders(from_, to_, "planted").outcome, Outcome::Kept);
  EXPECT_FALSE(fs::exists(temp_.path() / "target-of-link"));
  EXPECT_EQ(Read(from_ / "planted"), "mine");
}

TEST_F(FolderMoveTest, AcrossFileSystemsTheFileIsCopiedThenTheOldOneRemoved) {
  OtherFileSystemDir other;
  if (other.path().empty()) GTEST_SKIP() << "no second file system to move across";
  const std::string text(200000, 'x');
  Write(from_ / "log", text);
  ::chmod((from_ / "log").c_str(), 0600);
  const FolderMoveResult moved = MoveFileBetweenFolders(from_, other.path(), "log");
  EXPECT_EQ(moved.outcome, Outcome::Moved) << moved.error;
  EXPECT_FALSE(fs::exists(from_ / "log"));
  EXPECT_EQ(Read(other.path() / "log"), text);
  // The mask drops special bits and leaves the ordinary permissions, which must still be the 0600
  // set on the original.
  EXPECT_EQ(fs::status(other.path() / "log").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  // Exactly one entry means that no temporary copy was left beside the log.
  EXPECT_EQ(std::distance(fs::directory_iterator(other.path()), fs::directory_iterator()), 1);
}

TEST_F(FolderMoveTest, ACopyThatFailsHalfWayLeavesTheOldFileWholeAndNoPartLeft) {
  OtherFileSystemDir other;
  if (other.path().empty()) GTEST_SKIP() << "no second file system to move across";
  const std::string text(300000, 'y');
  Write(from_ / "log", text);
  // Writes stop after 64 KiB, as on a full disk (which stops root too).
  struct rlimit before {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
  // By default SIGXFSZ ends the process; ignored, the write beyond the limit fails with an error
  // that the move can report.
  const auto oldSignal = ::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = before;
  // Only the soft limit drops, so it can be raised again without privileges. With 300000 bytes to
  // copy, the limit of 65536 is hit part way.
  small.rlim_cur = 65536;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // The limit and signal handling hold for the whole process, so both are put back straight after
  // this call, before any check.
  const FolderMoveResult result = MoveFileBetweenFolders(from_, other.path(), "log");
  ::setrlimit(RLIMIT_FSIZE, &before);
  ::signal(SIGXFSZ, oldSignal);

  EXPECT_EQ(result.outcome, Outcome::Kept);
  EXPECT_NE(result.error.find("cannot copy"), std::string::npos) << result.error;
  EXPECT_EQ(Read(from_ / "log"), text);
  EXPECT_TRUE(fs::is_empty(other.path()));
  // Once the disk has room again the move goes through.
  EXPECT_EQ(MoveFileBetweenFolders(from_, other.path(), "log").outcome, Outcome::Moved);
  EXPECT_EQ(Read(other.path() / "log"), text);
}

}  // namespace
}  // namespace vantrel
