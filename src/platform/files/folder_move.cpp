#include "platform/files/folder_move.h"

#include <fcntl.h>
#include <stdio.h>  // renameat2
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <vector>

#include "platform/files/regular_file.h"

namespace vantrel {
namespace {

std::string ErrnoText(int error) {
  return std::error_code(error, std::generic_category()).message();
}

FolderMoveResult Kept(std::string error) {
  return {FolderMoveResult::Outcome::Kept, std::move(error)};
}

bool CopyAll(int in, int out) {
  std::vector<char> buffer(1 << 16);
  for (;;) {
    const ssize_t got = ::read(in, buffer.data(), buffer.size());
    if (got == 0) return true;
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    for (ssize_t done = 0; done < got;) {
      const ssize_t put = ::write(out, buffer.data() + done, static_cast<std::size_t>(got - done));
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) return false;
      done += put;
    }
  }
}

// Across file systems: the copy is whole and on disk under its own name before the old file goes.
FolderMoveResult CopyAcross(int fromFolder, int toFolder, const std::string& name,
                            const std::string& shown) {
  FileDescriptor in(
      ::openat(fromFolder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!in) return Kept("cannot read " + shown + ": " + ErrnoText(errno));
  const std::string temporary = "." + name + ".moving";
  // Ours alone: what a move cut short left behind goes first.
  ::unlinkat(toFolder, temporary.c_str(), 0);
  FileDescriptor out(::openat(toFolder, temporary.c_str(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (!out) return Kept("cannot create a copy of " + shown + ": " + ErrnoText(errno));
  bool copied = CopyAll(in.get(), out.get()) && ::fsync(out.get()) == 0;
  int error = copied ? 0 : errno;
  // Closed here, where a late write error would show.
  if (::close(out.release()) != 0 && copied) {
    copied = false;
    error = errno;
  }
  if (copied &&
      ::renameat2(toFolder, temporary.c_str(), toFolder, name.c_str(), RENAME_NOREPLACE) != 0) {
    copied = false;
    error = errno;
  }
  if (!copied) {
    ::unlinkat(toFolder, temporary.c_str(), 0);
    return Kept("cannot copy " + shown + ": " + ErrnoText(error));
  }
  ::fsync(toFolder);
  if (::unlinkat(fromFolder, name.c_str(), 0) != 0) {
    // Both are whole now; the new one is used, the old one merely stays.
    return Kept("copied, but cannot remove " + shown + ": " + ErrnoText(errno));
  }
  ::fsync(fromFolder);
  return {FolderMoveResult::Outcome::Moved, {}};
}

}  // namespace

FolderMoveResult MoveFileBetweenFolders(const std::filesystem::path& from,
                                        const std::filesystem::path& to, const std::string& name) {
  const std::string shown = (from / name).string();
  FileDescriptor fromFolder(::open(from.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fromFolder) {
    if (errno == ENOENT) return {};
    return Kept("cannot open the folder " + from.string() + ": " + ErrnoText(errno));
  }
  struct stat status {};
  if (::fstatat(fromFolder.get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno == ENOENT) return {};
    return Kept("cannot look at " + shown + ": " + ErrnoText(errno));
  }
  if (!S_ISREG(status.st_mode)) return Kept(shown + " is not a regular file; it is left alone");
  FileDescriptor toFolder(::open(to.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!toFolder) return Kept("cannot open the folder " + to.string() + ": " + ErrnoText(errno));
  if (::fstatat(toFolder.get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 ||
      errno != ENOENT) {
    return Kept((to / name).string() + " is already there; " + shown + " is left as it is");
  }
  if (::renameat2(fromFolder.get(), name.c_str(), toFolder.get(), name.c_str(), RENAME_NOREPLACE) ==
      0) {
    ::fsync(toFolder.get());
    ::fsync(fromFolder.get());
    return {FolderMoveResult::Outcome::Moved, {}};
  }
  if (errno != EXDEV) return Kept("cannot move " + shown + ": " + ErrnoText(errno));
  return CopyAcross(fromFolder.get(), toFolder.get(), name, shown);
}

}  // namespace vantrel
