#pragma once

#include <cstdint>
#include <vector>

struct SDL_Surface;

namespace vantrel {

// The surface as PNG bytes through SDL2_image; empty on failure.
std::vector<std::uint8_t> EncodePng(SDL_Surface* surface);

}  // namespace vantrel
