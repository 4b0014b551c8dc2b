#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace vantrel {

struct FileReadResult {
  enum class Status {
    Read,      // `bytes` holds the whole file
    Missing,   // there is no such file
    TooLarge,  // the file holds more than the limit; it was not read whole
    Failed,    // it could not be opened or read; `error` says why
  };
  Status status = Status::Failed;
  std::string bytes;
  std::string error;  // for every status but Read
};

// Reads the whole of `file` if it holds at most `limit` bytes. No more than `limit` + 1 bytes
// are ever read, so an oversized or endless file (a device, a pipe) costs no more than that.
FileReadResult ReadWholeFile(const std::filesystem::path& file, std::size_t limit);

}  // namespace vantrel
