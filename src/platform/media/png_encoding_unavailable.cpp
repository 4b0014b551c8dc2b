#include "platform/media/png_encoding.h"

namespace vantrel {

// Builds without SDL2_image (the browser's) take no pictures: a capture comes back empty,
// which its callers already treat as "no picture".
std::vector<std::uint8_t> EncodePng(SDL_Surface*) { return {}; }

}  // namespace vantrel
