#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace vantrel {

struct FolderLockResult;

// Holds a folder for this process alone: an exclusive flock on the folder itself, opened
// read-only as a directory. A read-only folder can be held, no lock file is needed, and the
// kernel lets go when the process ends however it ends, so nothing stale is ever left.
class FolderLock {
 public:
  // Never waits: a folder held by someone else gives `busy`.
  static FolderLockResult Acquire(const std::filesystem::path& folder);

  FolderLock(FolderLock&& other) noexcept;
  FolderLock& operator=(FolderLock&& other) noexcept;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock();

 private:
  explicit FolderLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

struct FolderLockResult {
  std::optional<FolderLock> lock;  // set when the folder is now held
  bool busy = false;               // another holder has it
  std::string error;               // otherwise: why it cannot be held
};

}  // namespace vantrel
