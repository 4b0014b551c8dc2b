#pragma once

#include <array>

#include "platform/media/render_backend.h"

namespace vantrel {

// The board's look: its ground and a tile's blue.
constexpr Color kIconGround{10, 14, 28, 255};
constexpr Color kIconTile{32, 78, 150, 255};

// Where the icon's parts lie in a square of `side` pixels.
struct IconLayout {
  RectF ground;
  float groundRadius = 0.0f;
  std::array<RectF, 4> tiles;  // 1, 2, 3, 4: top left, top right, bottom right, bottom left
  float tileRadius = 0.0f;
};
IconLayout LayoutIcon(float side);

// The size (pixels to the em) of a tile's digit.
float DigitPixelSize(const RectF& tile);

// The game's icon: four board tiles on the game's dark ground, reading 1-2-3-4 round the
// square, a rising sequence that turns corners as the board's do.
//
// Drawn over the whole output of the backend. `withDigits` false gives the small sizes: the
// tiles take their digit's colour instead, as a digit a few pixels high would not read.
void DrawIconPicture(RenderBackend& backend, bool withDigits);

// White where the icon is, black where it is transparent; drawn the same way as the picture so
// that the two agree pixel for pixel.
void DrawIconCoverage(RenderBackend& backend);

}  // namespace vantrel
