#include "scenes/digit_palette.h"

namespace vantrel {
namespace {

constexpr Color kFace{255, 255, 255, 255};
constexpr float kOutlineWidth = 0.1f;
constexpr Vector2 kShadowOffset{0.05f, -0.06f};

// Outline colour per digit 0..9 (0 never shows on the board): sky blue, vermilion, yellow,
// blue, orange, reddish purple, bluish green, grey and black, with light and dark ones
// alternating along the digits. The vermilion and the orange sit deeper than the usual
// colour-blind-safe set, and the grey lighter: without a red-green sense the yellow 3 and
// the orange 5 otherwise differ little more than in lightness, and the grey 8 nearly
// matches the purple 6.
constexpr std::array<Color, 10> kOutline = {{
    {0, 0, 0, 255},        // 0
    {86, 180, 233, 255},   // 1 sky blue
    {190, 70, 0, 255},     // 2 vermilion
    {240, 228, 66, 255},   // 3 yellow
    {0, 114, 178, 255},    // 4 blue
    {230, 110, 0, 255},    // 5 orange
    {204, 121, 167, 255},  // 6 reddish purple
    {0, 158, 115, 255},    // 7 bluish green
    {200, 200, 200, 255},  // 8 grey
    {20, 20, 20, 255},     // 9 black
}};

Color Darker(Color c) {
  return {static_cast<std::uint8_t>(c.r / 3), static_cast<std::uint8_t>(c.g / 3),
          static_cast<std::uint8_t>(c.b / 3), 220};
}

}  // namespace

std::array<std::shared_ptr<FontMaterial>, 10> MakeDigitMaterials() {
  std::array<std::shared_ptr<FontMaterial>, 10> materials;
  for (std::size_t d = 0; d < materials.size(); ++d) {
    auto material = MakeTileLabelMaterial();
    material->outlineColor = kOutline[d];
    material->underlayColor = Darker(kOutline[d]);
    materials[d] = material;
  }
  return materials;
}

std::shared_ptr<FontMaterial> MakeTileLabelMaterial() {
  auto material = std::make_shared<FontMaterial>();
  material->faceColor = kFace;
  material->outlineWidth = kOutlineWidth;
  material->underlayOffset = kShadowOffset;
  material->bold = true;
  return material;
}

}  // namespace vantrel
