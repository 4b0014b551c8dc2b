#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vantrel {

struct FileWriteResult {
  bool ok = true;
  std::string error;
};

// Replaces `file` whole with `bytes`: a temporary file of its own name in the same folder,
// flushed to disk, renamed over the old file, and the folder flushed so that the rename lasts.
// A crash leaves the old file or the new one, never a mixture. On failure before the rename the
// old file is untouched and no temporary file is left behind. The folder must exist.
FileWriteResult WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes);

}  // namespace vantrel
