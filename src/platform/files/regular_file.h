#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>

namespace vantrel {

// An open file descriptor, closed when the object goes.
class FileDescriptor {
 public:
  FileDescriptor() = default;
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor();
  FileDescriptor(FileDescriptor&& other) noexcept;
  FileDescriptor& operator=(FileDescriptor&& other) noexcept;
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }
  // Hands the descriptor over to another owner (a FILE stream).
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_ = -1;
};

struct RegularFileOpenResult {
  enum class Status {
    Opened,      // `fd` is open on a regular file
    Missing,     // there is no such file (and `flags` did not ask to create it)
    NotRegular,  // something else lies there (a FIFO, a device, a folder); it was not used
    Link,        // a symbolic link lies there (only when opened in a folder); it was left alone
    Failed,      // it could not be opened; `error` says why
  };
  Status status = Status::Failed;
  FileDescriptor fd;
  std::uintmax_t bytes = 0;  // the file's size when it was opened
  std::string error;         // for every status but Opened
};

// Opens `file` with the open(2) `flags` (and `mode` when they create it), refusing anything but
// a regular file. The open itself never waits: a FIFO without a partner or a device that would
// block is looked at and refused instead of hanging the caller.
RegularFileOpenResult OpenRegularFile(const std::filesystem::path& file, int flags,
                                      int mode = 0600);

// Opens the folder itself, to open files in it by name however the path to it changes later.
// An unopened descriptor, with `error` set, when it cannot be opened.
FileDescriptor OpenFolder(const std::filesystem::path& folder, std::string& error);

// Opens the file `name` of the open `folder` as OpenRegularFile does, never through a symbolic
// link: a link planted there, even one to a file that is not there yet, is refused with Link and
// nothing is created or written through it.
RegularFileOpenResult OpenRegularFileIn(const FileDescriptor& folder, const std::string& name,
                                        int flags, int mode = 0600);

// Whether a symbolic link lies at `name` in the open `folder`.
bool IsSymbolicLinkIn(const FileDescriptor& folder, const std::string& name);

}  // namespace vantrel
