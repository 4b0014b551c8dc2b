/*
 * Reads a regular file into a string of bounded size. OpenRegularFile refuses other kinds, its
 * status is translated into the reader's own, and a loop then reads to the end of the file or one
 * byte past the limit.
 */
#include "platform/files/whole_file_read.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <utility>

#include "platform/files/regular_file.h"

namespace vantrel {
namespace {

std::string ErrnoText(int error) {
  return std::error_code(error, std::generic_category()).message();
}

FileReadResult Outcome(FileReadResult::Status status, std::string error) {
  FileReadResult result;
  result.status = status;
  result.error = std::move(error);
  return result;
}

}  // namespace

FileReadResult ReadWholeFile(const std::filesystem::path& file, std::size_t limit) {
  RegularFileOpenResult opened = OpenRegularFile(file, O_RDONLY);
  switch (opened.status) {
    case RegularFileOpenResult::Status::Opened:
      break;
    case RegularFileOpenResult::Status::Missing:
      return Outcome(FileReadResult::Status::Missing, std::move(opened.error));
    case RegularFileOpenResult::Status::NotRegular:
    case RegularFileOpenResult::Status::Link:
      return Outcome(FileReadResult::Status::NotRegular, std::move(opened.error));
    case RegularFileOpenResult::Status::Failed:
      return Outcome(FileReadResult::Status::Failed, std::move(opened.error));
  }
  const int fd = opened.fd.get();
  std::string bytes;
  char buffer[64 * 1024];
  for (;;) {
    // The one byte beyond the limit tells a full file from one that is too large. With a limit of
    // 10, a file of 10 bytes fills the string and the next read, for 1 byte, gives 0; a longer
    // file delivers the 11th byte and is refused.
    const std::size_t wanted = std::min(sizeof buffer, limit + 1 - bytes.size());
    const ssize_t n = ::read(fd, buffer, wanted);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Outcome(FileReadResult::Status::Failed, "cannot read: " + ErrnoText(errno));
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
    // What was read so far is dropped, so the caller gets no partial content.
    if (bytes.size() > limit)
      return Outcome(FileReadResult::Status::TooLarge, "the file is too large");
  }
  FileReadResult result;
  result.status = FileReadResult::Status::Read;
  result.bytes = std::move(bytes);
  return result;
}

}  // namespace vantrel
