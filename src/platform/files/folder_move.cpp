/*
 * Moves one regular file by name between two folders, each held open as a descriptor so that later
 * steps work in those same folders. MoveFileBetweenFolders checks the source and the target name
 * and tries a rename; only EXDEV, two different file systems, sends it on to CopyAcross. There the
 * data goes through a temporary file that gets its final name once it is flushed and closed, and
 * the old file is removed last.
 */
#include "platform/files/folder_move.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <vector>

#include "platform/files/regular_file.h"
#include "platform/files/rename_no_replace.h"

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
    // A write may take less than it was given: if 40000 of 65536 bytes go out, the next call
    // starts at offset 40000 and asks for the other 25536.
    for (ssize_t done = 0; done < got;) {
      const ssize_t put = ::write(out, buffer.data() + done, static_cast<std::size_t>(got - done));
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) return false;
      done += put;
    }
  }
}

// Across file systems: the copy is whole and on disk under its own name before the old file goes.
FolderMoveResult CopyAcross(const FileDescriptor& fromFolder, const FileDescriptor& toFolder,
                            const std::string& name, const std::string& shown) {
  const RegularFileOpenResult in = OpenRegularFileIn(fromFolder, name, O_RDONLY);
  if (in.status != RegularFileOpenResult::Status::Opened) {
    return Kept("cannot read " + shown + ": " + in.error);
  }
  // The name is fixed, `a.sav` giving `.a.sav.moving`, so a later move of the same file finds the
  // leftover of one that was cut short.
  const std::string temporary = "." + name + ".moving";
  // Ours alone: what a move cut short left behind goes first.
  ::unlinkat(toFolder.get(), temporary.c_str(), 0);
  RegularFileOpenResult out =
      OpenRegularFileIn(toFolder, temporary, O_WRONLY | O_CREAT | O_EXCL, 0600);
  if (out.status != RegularFileOpenResult::Status::Opened) {
    return Kept("cannot create a copy of " + shown + ": " + out.error);
  }
  bool copied = CopyAll(in.fd.get(), out.fd.get()) && ::fsync(out.fd.get()) == 0;
  // Saved at once, because the close and unlinkat below may change errno.
  int error = copied ? 0 : errno;
  // Closed here, where a late write error would show.
  if (::close(out.fd.release()) != 0 && copied) {
    copied = false;
    error = errno;
  }
  // A file that took the name after the caller's look makes this fail with EEXIST and is not
  // overwritten.
  if (copied &&
      RenameNoReplace(toFolder.get(), temporary.c_str(), toFolder.get(), name.c_str()) != 0) {
    copied = false;
    error = errno;
  }
  if (!copied) {
    ::unlinkat(toFolder.get(), temporary.c_str(), 0);
    return Kept("cannot copy " + shown + ": " + ErrnoText(error));
  }
  ::fsync(toFolder.get());
  // A crash just before this leaves both files; the next call then finds the target name taken and
  // answers Kept.
  if (::unlinkat(fromFolder.get(), name.c_str(), 0) != 0) {
    // Both are whole now; the new one is used, the old one merely stays.
    return Kept("copied, but cannot remove " + shown + ": " + ErrnoText(errno));
  }
  ::fsync(fromFolder.get());
  return {FolderMoveResult::Outcome::Moved, {}};
}

}  // namespace

FolderMoveResult MoveFileBetweenFolders(const std::filesystem::path& from,
                                        const std::filesystem::path& to, const std::string& name) {
  const std::string shown = (from / name).string();
  std::error_code ec;
  if (!std::filesystem::exists(from, ec)) return {};
  std::string error;
  const FileDescriptor fromFolder = OpenFolder(from, error);
  if (!fromFolder) return Kept(error);
  struct stat status {};
  // The look does not follow a link, so a link fails the S_ISREG test below even if it points to a
  // regular file.
  if (::fstatat(fromFolder.get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno == ENOENT) return {};
    return Kept("cannot look at " + shown + ": " + ErrnoText(errno));
  }
  if (!S_ISREG(status.st_mode)) return Kept(shown + " is not a regular file; it is left alone");
  const FileDescriptor toFolder = OpenFolder(to, error);
  if (!toFolder) return Kept(error);
  // Only ENOENT counts as a free name; a look that fails for another reason stops the move too.
  if (::fstatat(toFolder.get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 ||
      errno != ENOENT) {
    return Kept((to / name).string() + " is already there; " + shown + " is left as it is");
  }
  // The check above gives the clear message, while this call keeps a file that appears in between
  // from being replaced.
  if (RenameNoReplace(fromFolder.get(), name.c_str(), toFolder.get(), name.c_str()) == 0) {
    ::fsync(toFolder.get());
    ::fsync(fromFolder.get());
    return {FolderMoveResult::Outcome::Moved, {}};
  }
  if (errno != EXDEV) return Kept("cannot move " + shown + ": " + ErrnoText(errno));
  return CopyAcross(fromFolder, toFolder, name, shown);
}

}  // namespace vantrel
