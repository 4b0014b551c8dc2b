/*
 * Turns a saved game's name into a folder and moves its data, description and cover between memory
 * and disk, with size-limited reads and atomic writes. The only state is the root path, so each
 * call works out the folder anew. Reads and writes do not check the name themselves: callers pass
 * it through IsValidName() first.
 */
#include "platform/services/saved_game_files.h"

#include <system_error>
#include <utility>

#include "platform/files/atomic_file.h"
#include "platform/files/private_folders.h"
#include "platform/files/whole_file_read.h"

namespace vantrel {
namespace {

constexpr const char* kDataFile = "data.bin";
constexpr const char* kDescriptionFile = "description.txt";
constexpr const char* kCoverFile = "cover.png";

// Two digits per byte, so different names never share a folder: "A" gives 41 and "a" gives 61,
// distinct even where the file system ignores case. The longest valid name, 100 bytes, gives 200
// characters.
std::string HexOf(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(text.size() * 2);
  for (const char c : text) {
    // A plain char may be negative, which would make the shift below index outside kHex.
    const auto byte = static_cast<unsigned char>(c);
    hex.push_back(kHex[byte >> 4]);
    hex.push_back(kHex[byte & 0x0F]);
  }
  return hex;
}

// Reads a whole file of at most `limit` bytes. A missing file is empty; none on any failure.
std::optional<std::vector<std::uint8_t>> ReadFile(const std::filesystem::path& path,
                                                  std::size_t limit) {
  const FileReadResult read = ReadWholeFile(path, limit);
  if (read.status == FileReadResult::Status::Missing) return std::vector<std::uint8_t>{};
  if (read.status != FileReadResult::Status::Read) return std::nullopt;
  return std::vector<std::uint8_t>(read.bytes.begin(), read.bytes.end());
}

// The explicit size keeps zero bytes in the data and lets an empty buffer write an empty file.
bool WriteFile(const std::filesystem::path& path, const void* bytes, std::size_t size) {
  return WriteFileAtomically(path, std::string_view(static_cast<const char*>(bytes), size)).ok;
}

}  // namespace

SavedGameFiles::SavedGameFiles(std::filesystem::path root) : root_(std::move(root)) {}

// Explicit ASCII ranges keep the answer independent of the locale and reject the bytes of
// multi-byte characters.
bool SavedGameFiles::IsValidName(std::string_view name) {
  if (name.empty() || name.size() > kMaxNameLength) return false;
  for (const char c : name) {
    const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                         (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
    if (!allowed) return false;
  }
  return true;
}

std::filesystem::path SavedGameFiles::FolderOf(const std::string& name) const {
  return root_ / HexOf(name);
}

std::optional<std::vector<std::uint8_t>> SavedGameFiles::ReadData(const std::string& name) const {
  return ReadFile(FolderOf(name) / kDataFile, kMaxDataBytes);
}

std::string SavedGameFiles::ReadDescription(const std::string& name) const {
  const auto bytes = ReadFile(FolderOf(name) / kDescriptionFile, kMaxDescriptionBytes);
  // A failed read looks the same as no description, so opening a game does not fail over it;
  // ReadCover() does likewise.
  if (!bytes) return {};
  return std::string(bytes->begin(), bytes->end());
}

std::vector<std::uint8_t> SavedGameFiles::ReadCover(const std::string& name) const {
  return ReadFile(FolderOf(name) / kCoverFile, kMaxCoverBytes)
      .value_or(std::vector<std::uint8_t>{});
}

// The files are replaced one by one, not as a unit: false may come after the data was already
// replaced, while the description or cover is still the earlier one.
bool SavedGameFiles::Write(const std::string& name, const SavedGameMetadataUpdate& update,
                           const std::vector<std::uint8_t>& data) const {
  const std::filesystem::path folder = FolderOf(name);
  // A link planted at either folder would take the files somewhere else: it is left alone.
  std::error_code error;
  // This has to precede the creation of folders and files. A path that does not exist yet counts
  // as no link, so a first write passes.
  if (std::filesystem::is_symlink(root_, error) || std::filesystem::is_symlink(folder, error)) {
    return false;
  }
  if (!CreatePrivateFolders(folder).ok) return false;
  if (!WriteFile(folder / kDataFile, data.data(), data.size())) return false;
  // An absent description leaves the stored file untouched, while a present but empty one
  // overwrites it with nothing.
  if (update.description && !WriteFile(folder / kDescriptionFile, update.description->data(),
                                       update.description->size())) {
    return false;
  }
  if (update.coverImagePng &&
      !WriteFile(folder / kCoverFile, update.coverImagePng->data(), update.coverImagePng->size())) {
    return false;
  }
  return true;
}

}  // namespace vantrel
