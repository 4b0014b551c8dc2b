#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/media/render_backend.h"

namespace vantrel::testing {

// A PNG decoded back with SDL2_image, as RGBA pixels.
struct DecodedImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  Color At(int x, int y) const;
  // How many pixels have exactly this colour.
  int Count(Color c) const;
};

// Empty (0 x 0) when the bytes are not an image.
DecodedImage DecodePng(std::span<const std::uint8_t> png);

}  // namespace vantrel::testing
