#pragma once

#include <filesystem>
#include <string>

namespace vantrel {

struct IconSvgResult {
  std::string svg;    // the document, when it could be written
  std::string error;  // otherwise: what went wrong
};

// The game's icon as a scalable picture: the same ground, tiles and digits as the drawn icon,
// the digits as outlines taken from `fontFile` (the bold face the game draws them with), so
// that the picture needs no font where it is shown.
IconSvgResult IconSvg(const std::filesystem::path& fontFile);

}  // namespace vantrel
