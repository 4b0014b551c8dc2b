#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace vantrel {

struct FontFile {
  std::string path;
  std::string family;
};

// The file of a family's upright regular or bold face. Looks first in `packageFolder` under
// the name font packages give it ("DejaVu Sans" bold: "DejaVuSans-Bold.ttf"), taken only
// when the face in it says it is that family and weight: far cheaper than loading
// fontconfig's whole configuration, which is asked only when the file is not there.
// fontconfig always answers with some font, so a match of another family counts as not found.
std::optional<FontFile> FindFontFile(const std::string& family, bool bold,
                                     const std::filesystem::path& packageFolder);

}  // namespace vantrel
