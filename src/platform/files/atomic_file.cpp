#include "platform/files/atomic_file.h"

#include <fcntl.h>
#include <stdlib.h>  // mkostemp
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>
#include <utility>

namespace vantrel {
namespace {

std::string ErrnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

FileWriteResult Failure(std::string what) { return {false, std::move(what)}; }

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

FileWriteResult WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes) {
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  // A name of its own, so that two writers never share (or follow a planted) temporary file.
  std::string temporary = file.string() + ".tmp-XXXXXX";
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return Failure("cannot create a file in " + folder.string() + ": " + ErrnoText(errno));

  const auto fail = [&](const std::string& step, int error) {
    ::unlink(temporary.c_str());
    return Failure(step + " " + temporary + ": " + ErrnoText(error));
  };
  if (!WriteAll(fd, bytes)) {
    const int error = errno;
    ::close(fd);
    return fail("cannot write", error);
  }
  if (::fsync(fd) != 0) {
    const int error = errno;
    ::close(fd);
    return fail("cannot flush", error);
  }
  if (::close(fd) != 0) return fail("cannot close", errno);
  if (std::rename(temporary.c_str(), file.c_str()) != 0) return fail("cannot rename", errno);

  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const bool flushed = dir >= 0 && ::fsync(dir) == 0;
  const int error = errno;
  if (dir >= 0) ::close(dir);
  if (!flushed) {
    return Failure("saved, but cannot flush the folder " + folder.string() + ": " + ErrnoText(error));
  }
  return {};
}

}  // namespace vantrel
