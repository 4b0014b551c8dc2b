#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace vantrel {

struct FileReadResult {
  enum class Status {
    Read,        // `bytes` holds the whole file
    Missing,     // there is no such file
    TooLarge,    // the file holds more than the limit; it was not read whole
    NotRegular,  // a FIFO, a device or a folder lies there; it was neither waited on nor read
    Failed,      // it could not be opened or read; `error` says why
  };
  Status status = Status::Failed;
  std::string bytes;
  std::string error;  // for every status but Read
};

// Reads the whole of `file` if it holds at most `limit` bytes. No more than `limit` + 1 bytes
// are ever read, so a file that grows while it is read costs no more than that. Only a regular
// file is read: anything else is refused at once, without waiting for a writer.
FileReadResult ReadWholeFile(const std::filesystem::path& file, std::size_t limit);

}  // namespace vantrel
