/*
 * Maps a regular, non-empty file read only and gives its bytes as a span that is valid while the
 * object lives. Every failure comes back as a null pointer with a text that begins with the path.
 */
#include "platform/files/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vantrel {

MappedFile::Result MappedFile::Open(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {nullptr, path.string() + ": " + std::strerror(errno)};
  struct stat info {};
  // An empty file is refused because mmap rejects a length of 0.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size <= 0) {
    ::close(fd);
    return {nullptr, path.string() + ": not a regular file with content"};
  }
  const auto size = static_cast<std::size_t>(info.st_size);
  void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  // Kept before close, which may change errno.
  const int mapError = errno;
  // The mapping keeps the file; the descriptor is no longer needed.
  ::close(fd);
  if (mapped == MAP_FAILED) return {nullptr, path.string() + ": " + std::strerror(mapError)};
  return {std::unique_ptr<MappedFile>(new MappedFile(static_cast<const std::byte*>(mapped), size)),
          {}};
}

// munmap needs the same address and length that mmap was given, so both fields stay unchanged from
// construction on.
MappedFile::~MappedFile() { ::munmap(const_cast<std::byte*>(data_), size_); }

}  // namespace vantrel
