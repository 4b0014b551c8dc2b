/*
 * Tests an exclusive lock on a folder, held for as long as a FolderLock object lives. Acquire
 * reports one of three outcomes: a lock, a folder that is busy, or an error. The tests tell these
 * apart within one process and across a fork, and check that locking adds no file to the folder.
 */
#include "platform/files/folder_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "platform/services/temp_data_dir.h"

namespace vantrel {
namespace {

namespace fs = std::filesystem;

class FolderLockTest : public ::testing::Test {
 protected:
  testing::TempDataDir temp_;
  const fs::path dir_ = temp_.path();
};

TEST_F(FolderLockTest, ASecondHolderIsTurnedAwayUntilTheFirstLetsGo) {
  std::optional<FolderLock> first = FolderLock::Acquire(dir_).lock;
  ASSERT_TRUE(first);
  // The second attempt comes from the same process and is still refused, so the lock belongs to
  // its holder object and not to the process.
  const FolderLockResult second = FolderLock::Acquire(dir_);
  EXPECT_FALSE(second.lock);
  EXPECT_TRUE(second.busy);
  first.reset();
  EXPECT_TRUE(FolderLock::Acquire(dir_).lock);
}

TEST_F(FolderLockTest, HoldsAReadOnlyFolderWithoutWritingInIt) {
  // Mode 0500 lets the owner list and enter the folder but not create files in it.
  ASSERT_EQ(::chmod(dir_.c_str(), 0500), 0);
  const FolderLockResult held = FolderLock::Acquire(dir_);
  EXPECT_TRUE(held.lock) << held.error;
  EXPECT_TRUE(fs::is_empty(dir_));
  ::chmod(dir_.c_str(), 0700);
}

TEST_F(FolderLockTest, WhatIsNoFolderIsAnErrorNotABusyFolder) {
  const fs::path file = dir_ / "file";
  // If `creat` fails it returns -1, which `close` rejects as well, so this one check covers both
  // calls.
  ASSERT_EQ(::close(::creat(file.c_str(), 0600)), 0);
  for (const fs::path& path : {dir_ / "absent", file}) {
    const FolderLockResult result = FolderLock::Acquire(path);
    EXPECT_FALSE(result.lock);
    EXPECT_FALSE(result.busy);
    EXPECT_NE(result.error.find(path.string()), std::string::npos) << result.error;
  }
}

// The kernel lets go of a killed holder's lock: nothing stale is left to clean up.
TEST_F(FolderLockTest, AKilledHolderLeavesNothingBehind) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child must not return into the test runner, so it keeps the lock and sleeps until killed.
  // SIGKILL runs no destructors, which leaves the release to the kernel.
  if (child == 0) {
    const FolderLockResult held = FolderLock::Acquire(dir_);
    const char byte = held.lock ? 'y' : 'n';
    (void)!::write(ready[1], &byte, 1);
    for (;;) ::pause();
  }
  char byte = 0;
  // Blocks until the child has tried for the lock; asking for it earlier could win the race and
  // prove nothing.
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  EXPECT_EQ(byte, 'y');
  EXPECT_TRUE(FolderLock::Acquire(dir_).busy);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);
  // The child has been waited for, so it is really gone; straight after the signal it might still
  // have held the lock.
  EXPECT_TRUE(FolderLock::Acquire(dir_).lock);
  EXPECT_TRUE(fs::is_empty(dir_));
}

}  // namespace
}  // namespace vantrel
