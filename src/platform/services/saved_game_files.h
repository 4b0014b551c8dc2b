#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/game_services_client.h"

namespace vantrel {

// Saved games kept on this device: one folder per saved game under `root`, holding the data,
// the description and the cover image. The folder is named by the hex form of the saved
// game's name, so a name never reaches the file system as a path.
class SavedGameFiles {
 public:
  // Limits of a saved game (as the online services set them), also applied when reading back.
  static constexpr std::size_t kMaxNameLength = 100;
  static constexpr std::size_t kMaxDataBytes = 3 * 1024 * 1024;
  static constexpr std::size_t kMaxCoverBytes = 800 * 1024;
  static constexpr std::size_t kMaxDescriptionBytes = 4096;

  explicit SavedGameFiles(std::filesystem::path root);

  // Names are 1..100 characters of A-Z a-z 0-9 - . _ ~
  static bool IsValidName(std::string_view name);

  // The stored data; empty for a saved game never written; none when it cannot be read.
  std::optional<std::vector<std::uint8_t>> ReadData(const std::string& name) const;
  // The stored description; empty when none was written.
  std::string ReadDescription(const std::string& name) const;
  // The stored cover image; empty when none was written.
  std::vector<std::uint8_t> ReadCover(const std::string& name) const;

  // Writes data, then the metadata that the update carries; each file is replaced whole.
  bool Write(const std::string& name, const SavedGameMetadataUpdate& update,
             const std::vector<std::uint8_t>& data) const;

  std::filesystem::path FolderOf(const std::string& name) const;

 private:
  std::filesystem::path root_;
};

}  // namespace vantrel
