#include "icon_picture.h"

#include <algorithm>
#include <array>
#include <string>

#include "scenes/digit_palette.h"

namespace vantrel {
namespace {

// The board's look: its ground, a tile's blue and the corner of a tile to its side.
constexpr Color kGround{10, 14, 28, 255};
constexpr Color kTile{32, 78, 150, 255};
constexpr float kTileCornerShare = 0.2f / 0.9f;
// A tile's digit is this share of its cell, its outline and shadow shares of the digit.
constexpr float kDigitShare = 0.62f;
constexpr float kTileShareOfCell = 0.9f;

constexpr float kGroundMargin = 0.03f;
constexpr float kGroundCornerShare = 0.2f;
constexpr float kTilesInset = 0.12f;
constexpr float kTileGap = 0.05f;

struct Layout {
  RectF ground;
  std::array<RectF, 4> tiles;  // 1, 2, 3, 4: top left, top right, bottom right, bottom left
};

Layout LayoutFor(OutputSize size) {
  const float side = static_cast<float>(std::min(size.width, size.height));
  Layout layout;
  const float margin = side * kGroundMargin;
  layout.ground = {margin, margin, side - 2.0f * margin, side - 2.0f * margin};
  const float inset = side * kTilesInset;
  const float gap = side * kTileGap;
  const float tile = (side - 2.0f * inset - gap) / 2.0f;
  const float near = inset;
  const float far = inset + tile + gap;
  layout.tiles = {{{near, near, tile, tile},
                   {far, near, tile, tile},
                   {far, far, tile, tile},
                   {near, far, tile, tile}}};
  return layout;
}

void DrawDigit(RenderBackend& backend, const RectF& tile, int digit, const FontMaterial& look) {
  TextStyle style;
  style.pixelSize = tile.w / kTileShareOfCell * kDigitShare;
  style.bold = look.bold;
  style.face = look.faceColor;
  style.outline = look.outlineColor;
  style.outlineWidth = look.outlineWidth * style.pixelSize;
  style.underlay = look.underlayColor;
  // The game's offsets point up; the screen's y points down.
  style.underlayOffset = {look.underlayOffset.x * style.pixelSize,
                          -look.underlayOffset.y * style.pixelSize};
  backend.DrawText(std::to_string(digit), tile, 0.0f, style);
}

}  // namespace

void DrawIconPicture(RenderBackend& backend, bool withDigits) {
  const Layout layout = LayoutFor(backend.GetOutputSize());
  const auto digits = MakeDigitMaterials();
  backend.FillRoundedRect(layout.ground, layout.ground.w * kGroundCornerShare, 0.0f, kGround);
  for (int i = 0; i < 4; ++i) {
    const RectF& tile = layout.tiles[static_cast<std::size_t>(i)];
    const FontMaterial& look = *digits[static_cast<std::size_t>(i + 1)];
    backend.FillRoundedRect(tile, tile.w * kTileCornerShare, 0.0f,
                            withDigits ? kTile : look.outlineColor);
    if (withDigits) DrawDigit(backend, tile, i + 1, look);
  }
}

void DrawIconCoverage(RenderBackend& backend) {
  const Layout layout = LayoutFor(backend.GetOutputSize());
  backend.FillRoundedRect(layout.ground, layout.ground.w * kGroundCornerShare, 0.0f,
                          {255, 255, 255, 255});
}

}  // namespace vantrel
