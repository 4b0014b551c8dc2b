#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vantrel {

struct FileWriteResult {
  bool ok = true;
  std::string error;
};

// Writes all of `data` to the open descriptor `fd`, through short writes and interruptions;
// false with errno set when a write fails.
bool WriteAll(int fd, std::string_view data);

// Replaces `file` whole with `bytes`: a temporary file of its own name in the same folder,
// flushed to disk, renamed over the old file, and the folder flushed so that the rename lasts.
// A crash leaves the old file or the new one, never a mixture. On failure before the rename the
// old file is untouched and no temporary file is left behind. The folder must exist.
FileWriteResult WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);

// Removes the temporary files that writers of `file` killed mid-write left behind (regular
// files named like WriteFileAtomically's own) and returns how many went. Only for a caller
// that holds the folder, so that no writer is at work on one of them.
std::size_t RemoveStaleTemporaryFiles(const std::filesystem::path& file);

}  // namespace vantrel
