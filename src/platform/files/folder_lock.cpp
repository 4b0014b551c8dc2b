/*
 * Takes an exclusive lock on a folder through a descriptor opened on it, and ties the lock to that
 * descriptor's lifetime. Acquire reports one of three outcomes: a lock, busy, or an error text.
 * Moving a lock hands the descriptor on and leaves -1 behind, so just one object closes it.
 */
#include "platform/files/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

namespace vantrel {
namespace {

std::string ErrnoText(int error) {
  return std::error_code(error, std::generic_category()).message();
}

}  // namespace

FolderLockResult FolderLock::Acquire(const std::filesystem::path& folder) {
  FolderLockResult result;
  // O_CLOEXEC keeps a program started by exec from inheriting the descriptor and holding the lock
  // on.
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    result.error = "cannot open the folder " + folder.string() + ": " + ErrnoText(errno);
    return result;
  }
  int locked = 0;
  do {
    locked = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0) {
    // Saved first, because close may overwrite errno.
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) {
      result.busy = true;
    } else {
      result.error = "cannot lock the folder " + folder.string() + ": " + ErrnoText(error);
    }
    return result;
  }
  // The constructor is private, so the object is built here and moved in; the emptied temporary
  // closes nothing.
  result.lock.emplace(FolderLock(fd));
  return result;
}

FolderLock::FolderLock(FolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

// Closing the only descriptor of the open folder releases the lock.
FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace vantrel
