/*
 * Works out the icon's geometry from a single side length and draws it, either in colour or as a
 * plain white shape of the ground. Both drawing functions take the shorter side of the output and
 * use the same layout, whose measures are all shares of that side.
 */
#include "icon_picture.h"

#include <algorithm>
#include <array>
#include <string>

#include "scenes/digit_palette.h"

namespace vantrel {
namespace {

// A tile's digit is this share of its cell; a tile's corner radius this share of its side.
constexpr float kDigitShare = 0.62f;
constexpr float kTileShareOfCell = 0.9f;
// A radius of 0.2 of a cell, divided by 0.9 to make it a share of the tile's side.
constexpr float kTileCornerShare = 0.2f / 0.9f;

constexpr float kGroundMargin = 0.03f;
constexpr float kGroundCornerShare = 0.2f;
constexpr float kTilesInset = 0.12f;
constexpr float kTileGap = 0.05f;

void DrawDigit(RenderBackend& backend, const RectF& tile, int digit, const FontMaterial& look) {
  TextStyle style;
  // Set first, because the outline width and shadow offset below are shares of it.
  style.pixelSize = DigitPixelSize(tile);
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

// For a side of 512 the inset is 61.44 and the gap 25.6, so a tile is (512 - 122.88 - 25.6) / 2 =
// 181.76 wide. The far tiles start at 268.8 and end at 450.56, the same inset from the other edge.
IconLayout LayoutIcon(float side) {
  IconLayout layout;
  const float margin = side * kGroundMargin;
  layout.ground = {margin, margin, side - 2.0f * margin, side - 2.0f * margin};
  layout.groundRadius = layout.ground.w * kGroundCornerShare;
  const float inset = side * kTilesInset;
  const float gap = side * kTileGap;
  const float tile = (side - 2.0f * inset - gap) / 2.0f;
  const float near = inset;
  const float far = inset + tile + gap;
  layout.tiles = {{{near, near, tile, tile},
                   {far, near, tile, tile},
                   {far, far, tile, tile},
                   {near, far, tile, tile}}};
  layout.tileRadius = tile * kTileCornerShare;
  return layout;
}

// Goes back from the tile to its cell first: a tile of 181.76 gives a cell of about 202 and a
// digit size of about 125.
float DigitPixelSize(const RectF& tile) { return tile.w / kTileShareOfCell * kDigitShare; }

void DrawIconPicture(RenderBackend& backend, bool withDigits) {
  const OutputSize size = backend.GetOutputSize();
  const IconLayout layout = LayoutIcon(static_cast<float>(std::min(size.width, size.height)));
  const auto digits = MakeDigitMaterials();
  backend.FillRoundedRect(layout.ground, layout.groundRadius, 0.0f, kIconGround);
  for (int i = 0; i < 4; ++i) {
    const RectF& tile = layout.tiles[static_cast<std::size_t>(i)];
    // The materials are indexed by the digit itself, so entry 0 is passed over and entries 1 to 4
    // must exist.
    const FontMaterial& look = *digits[static_cast<std::size_t>(i + 1)];
    backend.FillRoundedRect(tile, layout.tileRadius, 0.0f,
                            withDigits ? kIconTile : look.outlineColor);
    if (withDigits) DrawDigit(backend, tile, i + 1, look);
  }
}

void DrawIconCoverage(RenderBackend& backend) {
  const OutputSize size = backend.GetOutputSize();
  const IconLayout layout = LayoutIcon(static_cast<float>(std::min(size.width, size.height)));
  // Keep this call's shape equal to the ground in DrawIconPicture, or the mask no longer fits the
  // picture's edge.
  backend.FillRoundedRect(layout.ground, layout.groundRadius, 0.0f, {255, 255, 255, 255});
}

}  // namespace vantrel
