#include "platform/files/whole_file_read.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <utility>

namespace vantrel {
namespace {

std::string ErrnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

FileReadResult Outcome(FileReadResult::Status status, std::string error) {
  FileReadResult result;
  result.status = status;
  result.error = std::move(error);
  return result;
}

}  // namespace

FileReadResult ReadWholeFile(const std::filesystem::path& file, std::size_t limit) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    return Outcome(error == ENOENT ? FileReadResult::Status::Missing : FileReadResult::Status::Failed,
                   "cannot open: " + ErrnoText(error));
  }
  std::string bytes;
  char buffer[64 * 1024];
  for (;;) {
    const std::size_t wanted = std::min(sizeof buffer, limit + 1 - bytes.size());
    const ssize_t n = ::read(fd, buffer, wanted);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      return Outcome(FileReadResult::Status::Failed, "cannot read: " + ErrnoText(error));
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
    if (bytes.size() > limit) {
      ::close(fd);
      return Outcome(FileReadResult::Status::TooLarge, "the file is too large");
    }
  }
  ::close(fd);
  FileReadResult result;
  result.status = FileReadResult::Status::Read;
  result.bytes = std::move(bytes);
  return result;
}

}  // namespace vantrel
