/*
 * Opens files so that the caller gets either a descriptor on a regular file or a status saying why
 * not. OpenRegularFile and OpenRegularFileIn both go through OpenAt, which opens without blocking,
 * examines what it got and then puts blocking mode back. OpenRegularFileIn works from a folder
 * opened by OpenFolder and adds O_NOFOLLOW. FileDescriptor owns the number, so an early return
 * after the open closes it.
 */
#include "platform/files/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

namespace vantrel {
namespace {

std::string ErrnoText(int error) {
  return std::error_code(error, std::generic_category()).message();
}

const char* KindOf(mode_t mode) {
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "of an unknown kind";
}

RegularFileOpenResult Outcome(RegularFileOpenResult::Status status, std::string error) {
  RegularFileOpenResult result;
  result.status = status;
  result.error = std::move(error);
  return result;
}

RegularFileOpenResult NotRegular(mode_t mode) {
  return Outcome(RegularFileOpenResult::Status::NotRegular,
                 std::string("not a regular file (") + KindOf(mode) + ")");
}

}  // namespace

FileDescriptor::~FileDescriptor() {
  if (fd_ >= 0) ::close(fd_);
}

// The source is left with -1, so its destructor closes nothing.
FileDescriptor::FileDescriptor(FileDescriptor&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)) {}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
  // Without this test a self-move would close the descriptor and go on holding its number.
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

namespace {

// `folder` is AT_FDCWD for a path of the caller's.
RegularFileOpenResult OpenAt(int folder, const char* file, int flags, int mode) {
  // O_NONBLOCK keeps the open of a FIFO from waiting for a partner, and O_CLOEXEC keeps the
  // descriptor out of programs started with exec.
  FileDescriptor fd(::openat(folder, file, flags | O_NONBLOCK | O_CLOEXEC, mode));
  if (!fd) {
    // Kept before the looks below, which may set errno themselves.
    const int error = errno;
    if (error == ENOENT) {
      return Outcome(RegularFileOpenResult::Status::Missing, "cannot open: " + ErrnoText(error));
    }
    // A socket, or a FIFO opened for writing with nobody reading, refuses the open itself.
    struct stat status {};
    // The look follows links just when the open did, so it describes the object that the open met.
    // Without O_NOFOLLOW it sees the target of a link, and Link is not returned.
    const int lookFlags = (flags & O_NOFOLLOW) ? AT_SYMLINK_NOFOLLOW : 0;
    if (::fstatat(folder, file, &status, lookFlags) == 0 && S_ISLNK(status.st_mode)) {
      return Outcome(RegularFileOpenResult::Status::Link,
                     "a symbolic link lies there; it is left alone");
    }
    if (::fstatat(folder, file, &status, lookFlags) == 0 && !S_ISREG(status.st_mode)) {
      return NotRegular(status.st_mode);
    }
    return Outcome(RegularFileOpenResult::Status::Failed, "cannot open: " + ErrnoText(error));
  }
  // Asks the descriptor and not the name, so the answer is about the file that was opened even if
  // the name has since been given to another.
  struct stat status {};
  if (::fstat(fd.get(), &status) != 0) {
    return Outcome(RegularFileOpenResult::Status::Failed, "cannot examine: " + ErrnoText(errno));
  }
  if (!S_ISREG(status.st_mode)) return NotRegular(status.st_mode);
  // A regular file never blocks; its reads and writes go back to the ordinary kind.
  const int statusFlags = ::fcntl(fd.get(), F_GETFL);
  if (statusFlags < 0 || ::fcntl(fd.get(), F_SETFL, statusFlags & ~O_NONBLOCK) != 0) {
    return Outcome(RegularFileOpenResult::Status::Failed, "cannot set up: " + ErrnoText(errno));
  }
  RegularFileOpenResult result;
  result.status = RegularFileOpenResult::Status::Opened;
  result.fd = std::move(fd);
  result.bytes = static_cast<std::uintmax_t>(status.st_size);
  return result;
}

}  // namespace

RegularFileOpenResult OpenRegularFile(const std::filesystem::path& file, int flags, int mode) {
  return OpenAt(AT_FDCWD, file.c_str(), flags, mode);
}

FileDescriptor OpenFolder(const std::filesystem::path& folder, std::string& error) {
  // O_DIRECTORY makes the open fail when something other than a folder lies there.
  FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd) error = "cannot open the folder " + folder.string() + ": " + ErrnoText(errno);
  return fd;
}

RegularFileOpenResult OpenRegularFileIn(const FileDescriptor& folder, const std::string& name,
                                        int flags, int mode) {
  // O_NOFOLLOW concerns only the last component of a path, which suits a `name` that is a plain
  // file name.
  return OpenAt(folder.get(), name.c_str(), flags | O_NOFOLLOW, mode);
}

// A look that fails gives false as well, so false does not mean that a file is there.
bool IsSymbolicLinkIn(const FileDescriptor& folder, const std::string& name) {
  struct stat status {};
  return ::fstatat(folder.get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
         S_ISLNK(status.st_mode);
}

}  // namespace vantrel
