/*
 * Decodes PNG bytes into tightly packed RGBA pixels for the tests to look up and count. A failure
 * at any step returns the image still at its empty start.
 */
#include "png_reader.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace vantrel::testing {

// Four bytes a pixel, row after row: at width 200, (3, 2) starts at byte (2 * 200 + 3) * 4 = 1612.
// Coordinates are not checked.
Color DecodedImage::At(int x, int y) const {
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                         static_cast<std::size_t>(x)) *
                        4;
  return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

int DecodedImage::Count(Color c) const {
  int n = 0;
  for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
    if (rgba[i] == c.r && rgba[i + 1] == c.g && rgba[i + 2] == c.b && rgba[i + 3] == c.a) ++n;
  }
  return n;
}

DecodedImage DecodePng(std::span<const std::uint8_t> png) {
  DecodedImage image;
  SDL_RWops* rw = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
  if (rw == nullptr) return image;
  // The 1 makes SDL_image close the stream, also when loading fails.
  SDL_Surface* loaded = IMG_LoadTyped_RW(rw, 1, "PNG");
  if (loaded == nullptr) return image;
  // RGBA32 means the bytes R, G, B, A in memory on either byte order.
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (converted == nullptr) return image;
  image.width = converted->w;
  image.height = converted->h;
  image.rgba.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) *
                    4);
  // Copied row by row because a surface row may be padded beyond width * 4 bytes.
  for (int y = 0; y < image.height; ++y) {
    std::memcpy(
        image.rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) * 4,
        static_cast<const std::uint8_t*>(converted->pixels) +
            static_cast<std::ptrdiff_t>(y) * converted->pitch,
        static_cast<std::size_t>(image.width) * 4);
  }
  SDL_FreeSurface(converted);
  return image;
}

}  // namespace vantrel::testing
