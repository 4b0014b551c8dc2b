/*
 * Saves a file so that readers see the old content or the new, not a half-written mix. The bytes
 * go to a temporary file beside the target, are flushed, and then replace the target by rename;
 * the folder is flushed last. RemoveStaleTemporaryFiles clears temporaries left by a save that was
 * cut short.
 */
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

std::string ErrnoText(int error) {
  return std::error_code(error, std::generic_category()).message();
}

// mkostemp replaces these six characters.
constexpr std::string_view kTemporarySuffix = ".tmp-XXXXXX";

FileWriteResult Failure(std::string what) { return {false, std::move(what)}; }

}  // namespace

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    // One write may take fewer bytes than asked: of 10 it can take 4, leaving 6 for the next turn.
    // On failure errno is left for the caller.
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

FileWriteResult WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes) {
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  // A name of its own, so that two writers never share (or follow a planted) temporary file.
  std::string temporary = file.string() + std::string(kTemporarySuffix);
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0)
    return Failure("cannot create a file in " + folder.string() + ": " + ErrnoText(errno));

  const auto fail = [&](const std::string& step, int error) {
    ::unlink(temporary.c_str());
    return Failure(step + " " + temporary + ": " + ErrnoText(error));
  };
  if (!WriteAll(fd, bytes)) {
    // Kept now, because close and unlink may overwrite errno.
    const int error = errno;
    ::close(fd);
    return fail("cannot write", error);
  }
  // Must come before the rename; after a crash the target's name could otherwise lead to missing
  // content.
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
  // The rename has already happened, so here a failure result comes with the new content in place.
  if (!flushed) {
    return Failure("saved, but cannot flush the folder " + folder.string() + ": " +
                   ErrnoText(error));
  }
  return {};
}

std::size_t RemoveStaleTemporaryFiles(const std::filesystem::path& file) {
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  const std::string prefix = file.filename().string() + ".tmp-";
  // Both parts contain ".tmp-", five characters, so one is taken off: "a.sav" gives 10 + 11 - 5 =
  // 16.
  const std::size_t nameLength = prefix.size() + kTemporarySuffix.size() - 5;
  std::size_t removed = 0;
  std::error_code ec;
  for (std::filesystem::directory_iterator entry(folder, ec), end; !ec && entry != end;
       entry.increment(ec)) {
    const std::string name = entry->path().filename().string();
    if (name.size() != nameLength || !name.starts_with(prefix)) continue;
    std::error_code kind;
    // The regular-file test follows links, so links are ruled out separately.
    if (!entry->is_regular_file(kind) || entry->is_symlink(kind)) continue;
    std::error_code gone;
    if (std::filesystem::remove(entry->path(), gone)) ++removed;
  }
  return removed;
}

}  // namespace vantrel
