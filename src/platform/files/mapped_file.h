#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

namespace vantrel {

// A file mapped into memory, read only, for as long as the object lives: its pages are
// read when touched and can be dropped again by the system, so a large file that is read
// here and there (a font) costs only what is used of it.
class MappedFile {
 public:
  struct Result {
    std::unique_ptr<MappedFile> file;
    std::string error;
  };
  static Result Open(const std::filesystem::path& path);

  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  std::span<const std::byte> bytes() const { return {data_, size_}; }

 private:
  MappedFile(const std::byte* data, std::size_t size) : data_(data), size_(size) {}

  const std::byte* data_;
  std::size_t size_;
};

}  // namespace vantrel
