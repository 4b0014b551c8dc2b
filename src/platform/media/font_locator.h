#pragma once

#include <optional>
#include <string>

namespace vantrel {

struct FontFile {
  std::string path;
  std::string family;
};

// Asks fontconfig for a family. fontconfig always answers with some font, so a match of
// another family counts as not found.
std::optional<FontFile> FindFontFile(const std::string& family, bool bold);

}  // namespace vantrel
